#pragma once

#include <QObject>
#include <QString>
#include <QValidator>

class QLabel;
class QLineEdit;
class QWidget;

namespace platform {
class SystemServices;
}

// The ID: up to four digits. Typed keys are filtered before they get here;
// what else reaches the field (pasted or dropped text, an input method, a
// screen reader) is taken as meant when it is such an ID with blanks around
// or between its digits, or after an "ID" label: " 4321 ", "ID: 4321",
// "43 21". The field then holds the digits alone. Anything else (more digits,
// other characters between or around them, a label alone) changes nothing.
class IdValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
};

// How the ID field takes text that is given to it whole, pasted or dropped,
// and tells when it takes nothing. The person most often pastes the ID the
// supporter sent over the one in the field, wherever the caret stands: a
// text that is an ID by itself replaces the field's content when it would
// give no ID where the caret is. The field's own key handling stays as it is.
class TIdField : public QObject {
    Q_OBJECT

public:
    // Becomes the field's helper; `field` owns it. The sign of a refusal is
    // a label on `hintParent`, spoken through `system`.
    TIdField(QLineEdit* field, QWidget* hintParent, platform::SystemServices& system);

    // Whether `given`, typed or put in at the caret over the selection,
    // leaves an ID in the field.
    bool Takes(const QString& given) const;
    // Puts `given` in at the caret, or in place of the whole content as
    // above; refused when neither gives an ID. A read-only field takes
    // nothing and says nothing: it shows the ID in use.
    void Put(const QString& given);

    // The field kept its content although something was typed, pasted or
    // dropped into it: the hint says why, seen next to the field and heard
    // wherever the focus is (it stays in the field, where the person types
    // on), with the system's alert sound. It goes with the next change the
    // field takes.
    void ShowRefused();
    // Says why the field took nothing; hidden until it refuses something.
    QLabel* Hint() const { return hint_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* field_;
    QLabel* hint_;
    platform::SystemServices& system_;
};
