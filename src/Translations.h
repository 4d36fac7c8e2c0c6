#pragma once

#include <QString>
#include <QStringList>

// The person's own language: the window, its dialogs and what they speak,
// together with Qt's own texts (the dialogs' standard buttons, the text
// boxes' context menus). The log stays in English: it is written for support.
namespace i18n {

// The languages the program speaks besides English, as their translation
// files name them ("de", "pt_BR", "zh_CN", ...), sorted.
QStringList Languages();

// The language for a person whose preferred languages are `preferred`, most
// preferred first, as QLocale::uiLanguages() names them ("de-DE", "pt-BR",
// "zh-Hans-CN"): the first one the program speaks, matched by language and
// script. Empty for English, which is also the choice when none matches.
QString Choose(const QStringList& preferred);

// From now on the application speaks `language` (one of Languages(), or
// empty for English), Qt's own texts included, and is laid out in its
// direction. Installed before the window is built; a later call replaces
// the earlier one.
void Install(const QString& language);

} // namespace i18n
