#include "IdField.h"

#include "Accessibility.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>

namespace {

constexpr int kMostDigits = 4;

// The ID in `text`, by IdIn's rules, and how many of its digits stand before
// `pos`; no digits when the text holds no ID.
struct FoundId {
    QString digits;
    int before = 0;
};

FoundId FindId(const QString& text, int pos = 0)
{
    FoundId found;
    bool inNumber = false;
    bool numberEnded = false;
    for (int i = 0; i < text.size();) {
        // Whole characters: a digit may lie beyond the 16-bit range.
        char32_t c = text[i].unicode();
        const int at = i++;
        if (QChar::isHighSurrogate(c) && i < text.size() && text[i].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[i++].unicode());
        if (QChar::category(c) == QChar::Other_Format)
            continue;
        if (QChar::category(c) == QChar::Number_DecimalDigit) {
            const int value = QChar::digitValue(c);
            if (numberEnded || value < 0 || value > 9 || found.digits.size() == kMostDigits)
                return {};
            found.digits += QChar(u'0' + value);
            if (at < pos)
                found.before = int(found.digits.size());
            inNumber = true;
        } else if (!QChar::isSpace(c) && inNumber) {
            inNumber = false;
            numberEnded = true;
        }
    }
    return found;
}

bool IsAsciiId(const QString& text)
{
    return text.size() <= kMostDigits &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QString IdIn(const QString& text)
{
    return FindId(text).digits;
}

QValidator::State TIdValidator::validate(QString& input, int& pos) const
{
    if (input.isEmpty())
        return Acceptable;
    const FoundId found = FindId(input, pos);
    if (found.digits.isEmpty())
        return Invalid;
    // The caret stays after the same digits.
    input = found.digits;
    pos = found.before;
    return Acceptable;
}

TIdField::TIdField(QLineEdit* field, QWidget* hintParent, platform::SystemServices& system)
    : QObject(field), field_(field), hint_(new TStatusLabel(hintParent)), system_(system)
{
    field_->installEventFilter(this);
    hintParent->installEventFilter(this);
    // The validator also holds the ID to four digits: a length limit on the
    // field would cut " 4321 " to " 432" before it could.
    field_->setValidator(new TIdValidator(field_));
    hint_->setObjectName(QStringLiteral("lbIdHint"));
    hint_->setFrameShape(QFrame::Box);
    hint_->setMargin(2);
    hint_->setAutoFillBackground(true);
    hint_->setForegroundRole(QPalette::ToolTipText);
    hint_->setBackgroundRole(QPalette::ToolTipBase);
    hint_->hide();
    connect(field_, &QLineEdit::textChanged, this, [this, opened = field_->text()](const QString& text) {
        if (text != opened)
            untouched_ = false;
        // Any change the field takes answers the sign.
        hint_->hide();
        // Text the program sets bypasses the validator's say; it holds an
        // ID all the same, or nothing.
        if (!IsAsciiId(text))
            field_->setText(IdIn(text));
    });
}

char TIdField::KeyOf(const QString& text)
{
    const QList<uint> chars = text.toUcs4();
    if (chars.size() != 1)
        return '?';
    const char32_t c = chars.front();
    if (QChar::category(c) == QChar::Number_DecimalDigit) {
        const int value = QChar::digitValue(c);
        if (value >= 0 && value <= 9)
            return char('0' + value);
    }
    return c < 128 ? char(c) : '?';
}

void TIdField::KeyPress(char& Key)
{
    const unsigned char key = static_cast<unsigned char>(Key);
    const bool control = key < 32 || key == 127;
    if (!control && !(key >= '0' && key <= '9'))
        Key = 0;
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
    const QString id = IdIn(given);
    if (id.isEmpty()) {
        ShowRefused();
        return;
    }
    // The ID's digits alone go in, through the field's own editing, so that
    // Undo brings back what it held.
    if (!Takes(given))
        field_->selectAll();
    field_->insert(id);
}

void TIdField::ShowRefused()
{
    Tell(tr("The ID is one to four digits."));
}

void TIdField::Tell(const QString& why)
{
    QApplication::beep();
    field_->setFocus(Qt::OtherFocusReason);
    hint_->setText(why);
    Place();
    hint_->raise();
    const bool shownNow = hint_->isHidden();
    hint_->show();
    a11y::Announce(hint_, system_, shownNow);
}

// A typed key, with the text the system gives it; whether it is dealt with
// here.
bool TIdField::TypedKey(const QString& text)
{
    char key = KeyOf(text);
    if (OnKeyPress)
        OnKeyPress(key);
    const bool control = key != 0 && (static_cast<unsigned char>(key) < 32 || key == 127);
    if (control)
        return false;
    const QString digit(QLatin1Char{key});
    // A digit the field would not take (a fifth one) is refused as a letter is.
    if (key == 0 || !Takes(digit)) {
        ShowRefused();
        return true;
    }
    // A digit of another script goes in as the ASCII digit.
    if (text == digit)
        return false;
    field_->insert(digit);
    return true;
}

// Below the field, from the field's leading edge on (its right edge in a
// language written right to left), moved in as far as it must to stay inside
// its parent, and broken into lines where one line would not fit.
void TIdField::Place()
{
    const QWidget* parent = hint_->parentWidget();
    const int margin = 4;
    const int room = std::max(1, parent->width() - 2 * margin);
    hint_->setWordWrap(false);
    hint_->adjustSize();
    if (hint_->width() > room) {
        hint_->setWordWrap(true);
        hint_->resize(room, hint_->heightForWidth(room));
    }
    const QRect field(field_->mapTo(parent, QPoint(0, 0)), field_->size());
    int x = hint_->isRightToLeft() ? field.right() + 1 - hint_->width() : field.left();
    x = std::clamp(x, margin, std::max(margin, parent->width() - margin - hint_->width()));
    hint_->move(x, hint_->y());
}

bool TIdField::eventFilter(QObject* watched, QEvent* event)
{
    // The window was resized, or the field moved with it.
    const bool moved = (watched == hint_->parentWidget() && event->type() == QEvent::Resize) ||
                       (watched == field_ && event->type() == QEvent::Move);
    if (moved && hint_->isVisible())
        Place();
    if (watched != field_)
        return QObject::eventFilter(watched, event);
    // The sign is about the field: it goes when the person moves on, not
    // when another window or a menu comes to the front for a while.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            hint_->hide();
    }
    // A read-only field shows the ID in use; it says nothing of keys.
    if (field_->isReadOnly())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (keyEvent->matches(QKeySequence::Paste)) {
            Put(QGuiApplication::clipboard()->text());
            return true;
        }
        // Shortcuts may carry their letter as text on some systems; they are
        // no typing, and what they insert goes by the validator.
        const bool shortcut = keyEvent->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
        if (!keyEvent->text().isEmpty() && !shortcut && TypedKey(keyEvent->text()))
            return true;
        break;
    }
    case QEvent::MouseButtonPress:
        // The click has given the field the focus already; the caret stays
        // out of the untouched ID, which is selected whole instead.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && untouched_ && !field_->text().isEmpty()) {
            field_->selectAll();
            clickSelected_ = true;
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (clickSelected_ && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton))
            return true;
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            clickSelected_ = false;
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
