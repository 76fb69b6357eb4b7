/*
 * Works on controls that belong to the editor, through the pointers in mControls, and keeps no
 * text of its own. The two focus handlers fill name fields that are still empty from the ones
 * already typed, so neither overwrites an entry. The smart dialing switch moves the area code
 * between its own field and the fax number, then has AdjustContactFields show or hide the controls
 * and refit the number field.
 */
#include "FXContactFields.h"

#include "base/AppServices.h"
#include "model/addressbook/FXCountryTable.h"
#include "model/addressbook/FXPhoneNumber.h"
#include "ui/base/FXControlLayout.h"
#include "ui/chrome/FXEditField.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>

// "Mary Ann Lee" gives "Mary" and "Lee". A text without a blank, the empty one included, is a
// single part: the result is false and both outputs stay as they were.
bool FXContactFields::SplitName(const QString& fullName, QString& firstName, QString& lastName) {
    const QStringList parts = fullName.split(QLatin1Char(' '));
    if (parts.size() < 2)
        return false;
    firstName = parts.first();
    lastName = parts.last();
    return true;
}

QString FXContactFields::JoinName(const QString& firstName, const QString& lastName) {
    return firstName + QLatin1Char(' ') + lastName;
}

void FXContactFields::FullNameLostFocus() {
    if (!mControls.firstName->Text().isEmpty() || !mControls.lastName->Text().isEmpty())
        return;
    QString first;
    QString last;
    if (!SplitName(mControls.fullName->Text(), first, last))
        return;
    mControls.firstName->SetText(first);
    mControls.lastName->SetText(last);
}

void FXContactFields::LastNameLostFocus() {
    const QString first = mControls.firstName->Text();
    const QString last = mControls.lastName->Text();
    if (!first.isEmpty() && !last.isEmpty() && mControls.fullName->Text().isEmpty())
        mControls.fullName->SetText(JoinName(first, last));
}

QList<QWidget*> FXContactFields::SmartDialingControls() const {
    return {mControls.countryLabel,      mControls.countryCode, mControls.countryButton,
            mControls.areaCodeOpenParen, mControls.areaCode,    mControls.areaCodeCloseParen};
}

void FXContactFields::AdjustContactFields() {
    const bool on = mControls.smartDialing->isChecked();
    for (QWidget* control : SmartDialingControls())
        control->setVisible(on);
    FXControlLayout& layout = *mControls.layout;
    QRect fax = layout.Rect(mControls.faxNumber);
    // Left plus width, because QRect::right() is one less. In the new contact window the number
    // ends at 311: beside the parenthesis, which ends at 187, it is 124 wide; from the e-mail
    // field's left edge at 131 it is 180 wide.
    const int right = fax.left() + fax.width();
    const int left = on ? layout.Rect(mControls.areaCodeCloseParen).left() +
                              layout.Rect(mControls.areaCodeCloseParen).width()
                        : layout.Rect(mControls.email).left();
    fax.setLeft(left);
    fax.setWidth(right - left);
    layout.SetRect(mControls.faxNumber, fax);
}

void FXContactFields::SmartDialingSwitched(QString& country) {
    const QString number = mControls.faxNumber->Text();
    if (!mControls.smartDialing->isChecked()) {
        // Only an area code joins: an empty one would leave a lone hyphen in front, and one left
        // in its hidden field would come back a second time once the number does not split.
        const QString areaCode = mControls.areaCode->Text();
        if (!areaCode.isEmpty()) {
            // The hyphen follows the number's own style: 555 and 123-4567 give 555-123-4567, while
            // 555 and 1234567 give 5551234567.
            const QString separator = number.contains(QLatin1Char('-')) ? QStringLiteral("-") : QString();
            mControls.faxNumber->SetText(areaCode + separator + number);
            mControls.areaCode->SetText(QString());
        }
    } else {
        const FXCountryTable* table = AppServices::Countries();
        if (const auto standard = table ? table->DefaultCountry() : nullptr) {
            mControls.countryCode->SetText(standard->Code());
            country = standard->Name();
        }
        QString areaCode;
        QString localNumber;
        // A number that does not split stays whole in its field, and the area code keeps its text.
        if (FXPhoneNumber::Split(number, areaCode, localNumber)) {
            mControls.areaCode->SetText(areaCode);
            mControls.faxNumber->SetText(localNumber);
        }
        mControls.countryCode->SetDescription(AppServices::LocalizedString(QStringLiteral("Required")));
    }
    AdjustContactFields();
}
