#include "controls/input/input_hints.h"

#include <QString>

#include "protocol/qt_text.h"

namespace korvel {

namespace {

// Names are matched in full with only case ignored, and the spelling here is what ends up in the
// result. Changing an entry's case changes the output but not the accepted input.
constexpr std::string_view kAutofillHints[] = {"addressCity",
                                               "addressCityAndState",
                                               "addressState",
                                               "birthday",
                                               "birthdayDay",
                                               "birthdayMonth",
                                               "birthdayYear",
                                               "countryCode",
                                               "countryName",
                                               "creditCardExpirationDate",
                                               "creditCardExpirationDay",
                                               "creditCardExpirationMonth",
                                               "creditCardExpirationYear",
                                               "creditCardFamilyName",
                                               "creditCardGivenName",
                                               "creditCardMiddleName",
                                               "creditCardName",
                                               "creditCardNumber",
                                               "creditCardSecurityCode",
                                               "creditCardType",
                                               "email",
                                               "familyName",
                                               "fullStreetAddress",
                                               "gender",
                                               "givenName",
                                               "impp",
                                               "jobTitle",
                                               "language",
                                               "location",
                                               "middleInitial",
                                               "middleName",
                                               "name",
                                               "namePrefix",
                                               "nameSuffix",
                                               "newPassword",
                                               "newUsername",
                                               "nickname",
                                               "oneTimeCode",
                                               "organizationName",
                                               "password",
                                               "photo",
                                               "postalAddress",
                                               "postalAddressExtended",
                                               "postalAddressExtendedPostalCode",
                                               "postalCode",
                                               "streetAddressLevel1",
                                               "streetAddressLevel2",
                                               "streetAddressLevel3",
                                               "streetAddressLevel4",
                                               "streetAddressLine1",
                                               "streetAddressLine2",
                                               "streetAddressLine3",
                                               "sublocality",
                                               "telephoneNumber",
                                               "telephoneNumberAreaCode",
                                               "telephoneNumberCountryCode",
                                               "telephoneNumberDevice",
                                               "telephoneNumberExtension",
                                               "telephoneNumberLocal",
                                               "telephoneNumberLocalPrefix",
                                               "telephoneNumberLocalSuffix",
                                               "telephoneNumberNational",
                                               "transactionAmount",
                                               "transactionCurrency",
                                               "url",
                                               "username"};

void addHint(QStringList& out, const Value& v) {
    if (!v.isString()) return;
    const QString name = toQString(v.asString());
    for (std::string_view hint : kAutofillHints) {
        const QString known = QString::fromLatin1(hint.data(), qsizetype(hint.size()));
        if (known.compare(name, Qt::CaseInsensitive) == 0) {
            out.append(known);
            return;
        }
    }
}

}  // namespace

QStringList parseAutofillHints(const Value& value) {
    QStringList hints;
    // Lists are read one level deep: a list inside the list is not a string, so addHint skips it.
    // A value that is neither a list nor a string leaves the result empty.
    if (value.isList())
        for (const Value& v : *value.asList()) addHint(hints, v);
    else
        addHint(hints, value);
    return hints;
}

int inputMethodHints(KeyboardType type, bool password, bool autocorrect, bool suggestions) {
    Qt::InputMethodHints h = Qt::ImhNone;
    // A password sets all four flags whatever the keyboard type, so having autocorrect and
    // suggestions on can't bring prediction back.
    if (password) h |= Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase | Qt::ImhHiddenText;
    // One Qt flag covers both features, so turning off either one turns off prediction as a whole.
    if (!autocorrect || !suggestions) h |= Qt::ImhNoPredictiveText;
    switch (type) {
        case KeyboardType::Number:
        case KeyboardType::Phone: h |= Qt::ImhPreferNumbers; break;
        // An email field with autocorrect off ends with ImhNoAutoUppercase from here and
        // ImhNoPredictiveText from the line above the switch.
        case KeyboardType::Email:
        case KeyboardType::Url: h |= Qt::ImhNoAutoUppercase; break;
        case KeyboardType::Datetime: h |= Qt::ImhPreferNumbers; break;
        // Unlike the password flag, this leaves out ImhHiddenText, so the text stays readable.
        case KeyboardType::VisiblePassword: h |= Qt::ImhSensitiveData | Qt::ImhNoPredictiveText; break;
        // Types such as Text, Multiline and None add nothing, leaving just the flags set by the
        // booleans.
        default: break;
    }
    return int(h);
}

}  // namespace korvel
