#include "IdField.h"

#include "Accessibility.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>

QValidator::State IdValidator::validate(QString& input, int& pos) const
{
    if (input.isEmpty())
        return Acceptable;
    // \s with Unicode properties: the non-breaking spaces of mail and web
    // pages are blanks too. [0-9] stays ASCII: digits of other scripts are no
    // ID.
    static const QRegularExpression id(QStringLiteral("^\\s*(?:ID\\s*:?\\s*)?([0-9](?:\\s*[0-9]){0,3})\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = id.match(input);
    if (!match.hasMatch())
        return Invalid;
    // The caret stays after the same digits.
    QString digits;
    int caret = 0;
    for (int i = match.capturedStart(1); i < match.capturedEnd(1); ++i) {
        if (input[i].isSpace())
            continue;
        digits += input[i];
        if (i < pos)
            caret = int(digits.size());
    }
    input = digits;
    pos = caret;
    return Acceptable;
}

namespace {

bool IsId(QString text, const QValidator* validator)
{
    int pos = 0;
    return validator && validator->validate(text, pos) == QValidator::Acceptable && !text.isEmpty();
}

} // namespace

TIdField::TIdField(QLineEdit* field, QWidget* hintParent, platform::SystemServices& system)
    : QObject(field), field_(field), hint_(new TStatusLabel(hintParent)), system_(system)
{
    field_->installEventFilter(this);
    hint_->setObjectName(QStringLiteral("lbIdHint"));
    hint_->setFrameShape(QFrame::Box);
    hint_->setMargin(2);
    hint_->setAutoFillBackground(true);
    hint_->setForegroundRole(QPalette::ToolTipText);
    hint_->setBackgroundRole(QPalette::ToolTipBase);
    hint_->hide();
    // Any change the field takes answers the sign.
    connect(field_, &QLineEdit::textChanged, hint_, &QWidget::hide);
}

bool TIdField::Takes(const QString& given) const
{
    if (field_->isReadOnly())
        return false;
    QString text = field_->text();
    int at = field_->cursorPosition();
    if (field_->hasSelectedText()) {
        at = field_->selectionStart();
        text.remove(at, int(field_->selectedText().size()));
    }
    text.insert(at, given);
    at += int(given.size());
    const QValidator* validator = field_->validator();
    return text.size() <= field_->maxLength() &&
           (!validator || validator->validate(text, at) == QValidator::Acceptable);
}

void TIdField::Put(const QString& given)
{
    if (field_->isReadOnly())
        return;
    if (Takes(given)) {
        field_->insert(given);
    } else if (IsId(given, field_->validator())) {
        // Through the field's own editing, so that Undo brings back what it held.
        field_->selectAll();
        field_->insert(given);
    } else {
        ShowRefused();
    }
}

void TIdField::ShowRefused()
{
    QApplication::beep();
    hint_->setText(tr("The ID has up to four digits."));
    hint_->adjustSize();
    hint_->raise();
    const bool shownNow = hint_->isHidden();
    hint_->show();
    a11y::Announce(hint_, system_, shownNow);
}

bool TIdField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != field_ || field_->isReadOnly())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            Put(QGuiApplication::clipboard()->text());
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        // X11's paste of the selection with the middle button.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection()) {
            Put(QGuiApplication::clipboard()->text(QClipboard::Selection));
            return true;
        }
        break;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // Text moved within the field stays the field's own business.
        if (drop->source() == field_ || !drop->mimeData()->hasText())
            break;
        field_->setCursorPosition(field_->cursorPositionAt(drop->position().toPoint()));
        drop->acceptProposedAction();
        Put(drop->mimeData()->text());
        return true;
    }
    case QEvent::ContextMenu: {
        // The menu's Paste goes the same way as the keys'.
        QMenu* menu = field_->createStandardContextMenu();
        if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
            disconnect(paste, &QAction::triggered, nullptr, nullptr);
            connect(paste, &QAction::triggered, this, [this] { Put(QGuiApplication::clipboard()->text()); });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
