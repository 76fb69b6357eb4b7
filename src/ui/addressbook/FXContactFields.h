#pragma once

#include <QList>
#include <QString>

class FXControlLayout;
class FXEditField;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QWidget;

// The name and fax number fields that the contact editors share: the full name split into first
// and last name and joined from them, and smart dialing, which keeps country and area code
// apart from the fax number and shows or hides their controls.
class FXContactFields {
public:
    // The editor's controls; the fax number field and the e-mail and closing parenthesis
    // controls lie on the same page of layout.
    struct Controls {
        FXControlLayout* layout = nullptr;
        FXEditField* fullName = nullptr;
        FXEditField* firstName = nullptr;
        FXEditField* lastName = nullptr;
        QCheckBox* smartDialing = nullptr;
        QLabel* countryLabel = nullptr;
        FXEditField* countryCode = nullptr;
        QAbstractButton* countryButton = nullptr;
        QLabel* areaCodeOpenParen = nullptr;
        FXEditField* areaCode = nullptr;
        QLabel* areaCodeCloseParen = nullptr;
        FXEditField* faxNumber = nullptr;
        FXEditField* email = nullptr;
    };

    explicit FXContactFields(const Controls& controls) : mControls(controls) {}

    // A full name of at least two parts, split at every single blank: the first part and the
    // last, the parts between dropped.
    static bool SplitName(const QString& fullName, QString& firstName, QString& lastName);
    static QString JoinName(const QString& firstName, const QString& lastName);

    // The full name left: split into first and last name while both are empty.
    void FullNameLostFocus();
    // The last name left: joined with the first name into an empty full name.
    void LastNameLostFocus();

    // The controls that show only with smart dialing on, in their order.
    QList<QWidget*> SmartDialingControls() const;
    // Shows or hides them and fits the fax number field, whose right edge stays, beside them.
    void AdjustContactFields();
    // Smart dialing switched: off joins the area code, when there is one, in front of the fax
    // number and empties its field; on takes the default country (country stays as it is
    // without one) and splits the fax number where it splits.
    void SmartDialingSwitched(QString& country);

private:
    Controls mControls;
};
