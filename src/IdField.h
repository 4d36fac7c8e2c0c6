#pragma once

#include <QObject>
#include <QString>
#include <QValidator>

#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

namespace platform {
class SystemServices;
}

// The ID's rules. The field holds the ID alone: one to four ASCII digits,
// which is all of the server's command line that comes from the person.
//
// A text holds an ID when it holds exactly one number of one to four digits
// and no other digit: "4321", " 43 21 ", "ID: 4321.", "(4321)", "Your ID is
// 4321". What else the text holds around the number is dropped.
// - A digit is any decimal digit, of any script (Arabic-Indic, Persian,
//   full-width, …); the ID keeps its ASCII digit, which is what the
//   supporter types.
// - Blanks and line breaks of every kind (the no-break spaces U+00A0 and
//   U+202F, the ideographic space U+3000, the line separator U+2028, …) may
//   stand between the digits: an ID read out in groups.
// - Invisible format characters (U+180E, the zero-width space U+200B, U+FEFF,
//   the direction marks, …) count as nothing, wherever they stand: a text is
//   read as it looks, so "5", U+180E, "678" is 5678.
// - Anything else between two digits ends the number: "12-34" and "43.21"
//   are two numbers, and no ID; so are "1234 5678" (more digits) and
//   "12345".
// Returns the ID's ASCII digits, or an empty string when `text` holds none.
QString IdIn(const QString& text);

// The field's validator: whatever reaches the field's text (an input method,
// a screen reader, an edit of the field's own) leaves the ID alone in it, as
// IdIn finds it, or changes nothing.
class TIdValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
};

// The ID field's helper: it takes keys, pasted and dropped text by the
// rules above, and shows a sign below the field when it takes nothing. The
// person most often pastes the ID the supporter sent over the one in the
// field, wherever the caret stands: a text that holds an ID goes in at the
// caret when the field then holds an ID, and replaces the field's content
// otherwise. The ID the field opens with is a placeholder to type over:
// until the field has held anything else, a click selects it whole, as Tab
// does, so that what is typed next replaces it.
class TIdField : public QObject {
    Q_OBJECT

public:
    // Becomes the field's helper and gives it its validator; `field` owns
    // it. The sign is a label on `hintParent`, spoken through `system`.
    TIdField(QLineEdit* field, QWidget* hintParent, platform::SystemServices& system);

    // What a typed key becomes, as the field's key handler sees it: a digit
    // of any script its ASCII digit, any other ASCII character itself, any
    // other text a printable character that is no digit.
    static char KeyOf(const QString& text);
    // The rule for a typed key: digits and control characters (which edit:
    // Delete carries 127 on X11, Backspace does on some systems) stay; any
    // other key becomes 0, refused.
    static void KeyPress(char& Key);
    // The field's key handler; KeyPress unless set.
    std::function<void(char& Key)> OnKeyPress = &TIdField::KeyPress;

    // Whether `given`, typed or put in at the caret over the selection,
    // leaves an ID in the field.
    bool Takes(const QString& given) const;
    // Puts the ID `given` holds in at the caret, or in place of the whole
    // content as above; refused when `given` holds no ID. A read-only field
    // takes nothing and says nothing: it shows the ID in use.
    void Put(const QString& given);

    // The field kept its content although something was typed, pasted or
    // dropped into it: the sign says why, one sentence true of every refusal.
    void ShowRefused();
    // Shows `why` in the sign below the field, seen there and heard wherever
    // the focus is, with the system's alert sound, and gives the field the
    // focus, where the person types on. The sign goes with the next change
    // the field takes, or when the focus leaves the field.
    void Tell(const QString& why);
    // The sign; hidden until there is something to tell.
    QLabel* Hint() const { return hint_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool TypedKey(const QString& text);
    // Puts the sign where it shows whole.
    void Place();

    QLineEdit* field_;
    QLabel* hint_;
    platform::SystemServices& system_;
    // The field still holds the ID it opened with, and has held nothing else.
    bool untouched_ = true;
    // A click selected the untouched ID: the pointer moving with the button
    // held selects nothing else until it is released.
    bool clickSelected_ = false;
};
