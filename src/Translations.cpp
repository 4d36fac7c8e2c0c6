#include "Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <optional>

namespace i18n {

namespace {

// Compiled into the program: the program's own translations and Qt's for the
// same languages, so that a Mac bundle carries them wherever it is put.
const QString kDir = QStringLiteral(":/i18n");
const QString kOwnPrefix = QStringLiteral("zarn-help_");
const QString kQtPrefix = QStringLiteral("qtbase_");

// The translators installed now, the program's and Qt's.
std::unique_ptr<QTranslator> own;
std::unique_ptr<QTranslator> qts;

void Replace(std::unique_ptr<QTranslator>& slot, const QString& file)
{
    if (slot)
        QCoreApplication::removeTranslator(slot.get());
    slot.reset();
    if (file.isEmpty())
        return;
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(file, kDir) && QCoreApplication::installTranslator(translator.get()))
        slot = std::move(translator);
}

} // namespace

QStringList Languages()
{
    // Picked by hand: a name filter is a wildcard, which would compile a
    // regular expression (and load its engine) at every start.
    QStringList languages;
    const QString suffix = QStringLiteral(".qm");
    for (const QString& file : QDir(kDir).entryList(QDir::Files, QDir::Name)) {
        if (file.startsWith(kOwnPrefix) && file.endsWith(suffix))
            languages << file.mid(kOwnPrefix.size()).chopped(suffix.size());
    }
    return languages;
}

QString Choose(const QStringList& preferred)
{
    // Listed only for a person who prefers another language than English:
    // listing reads into every translation the program carries.
    std::optional<QStringList> languages;
    for (const QString& name : preferred) {
        const QLocale wanted(name);
        // "C" and names Qt does not know say nothing about a language.
        if (wanted.language() == QLocale::C || wanted.language() == QLocale::AnyLanguage)
            continue;
        // The program's own language, before any later preference.
        if (wanted.language() == QLocale::English)
            return QString();
        // By script too: a reader of traditional Chinese is not served with
        // simplified, while any Portuguese reader is with Brazilian.
        if (!languages)
            languages = Languages();
        for (const QString& language : *languages) {
            const QLocale spoken(language);
            if (spoken.language() == wanted.language() && spoken.script() == wanted.script())
                return language;
        }
    }
    return QString();
}

void Install(const QString& language)
{
    Replace(qts, language.isEmpty() ? QString() : kQtPrefix + language);
    // Installed last, so that it is asked first.
    Replace(own, language.isEmpty() ? QString() : kOwnPrefix + language);
    // Each translation says in which direction its language is written.
    const bool rightToLeft =
        QCoreApplication::translate("QGuiApplication", "QT_LAYOUT_DIRECTION",
                                    "LTR for a language written left to right, RTL for one written right to left") ==
        QLatin1String("RTL");
    QGuiApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

} // namespace i18n
