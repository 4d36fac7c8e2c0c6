#pragma once

#include <QObject>
#include <QString>
#include <QValidator>

class QLineEdit;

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
    // Becomes the field's helper; `field` owns it.
    explicit TIdField(QLineEdit* field);

    // Whether `given`, typed or put in at the caret over the selection,
    // leaves an ID in the field.
    bool Takes(const QString& given) const;
    // Puts `given` in at the caret, or in place of the whole content as
    // above; Refused when neither gives an ID. A read-only field takes
    // nothing and says nothing: it shows the ID in use.
    void Put(const QString& given);

signals:
    // The field kept its content although something was typed, pasted or
    // dropped into it.
    void Refused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* field_;
};
