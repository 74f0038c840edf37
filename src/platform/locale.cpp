// SPDX-License-Identifier: GPL-3.0-or-later
// The user's number format, read from the system locale, and the language identifier of the user's
// locale name (localename.cpp reads that name as the program's home gives it).
#include "platform/locale.h"

#include <QHash>
#include <QLocale>

namespace Platform {
namespace {
std::optional<TNumberFormat> TestNumberFormat;
std::optional<std::uint16_t> TestLanguageID;

// POSIX locale names (language_TERRITORY, with a script modifier where one language has two) and the
// Windows language identifiers the program compares: the German-speaking countries decide the start
// language, the others include every language the start-up guard looks for. Serbian keeps the
// identifiers Windows gave it when Serbia and Montenegro were one country, since those are the ones
// compared.
const QHash<QString, std::uint16_t> &LanguageIDTable() {
    static const QHash<QString, std::uint16_t> table{
        // German
        {"de_DE", 0x0407}, {"de_CH", 0x0807}, {"de_AT", 0x0C07}, {"de_LU", 0x1007}, {"de_LI", 0x1407},
        // English
        {"en_US", 0x0409}, {"en_GB", 0x0809}, {"en_AU", 0x0C09}, {"en_CA", 0x1009}, {"en_NZ", 0x1409},
        {"en_IE", 0x1809}, {"en_ZA", 0x1C09}, {"en_JM", 0x2009}, {"en_BZ", 0x2809}, {"en_TT", 0x2C09},
        {"en_ZW", 0x3009}, {"en_PH", 0x3409}, {"en_IN", 0x4009}, {"en_MY", 0x4409}, {"en_SG", 0x4809},
        // Arabic
        {"ar_SA", 0x0401}, {"ar_IQ", 0x0801}, {"ar_EG", 0x0C01}, {"ar_LY", 0x1001}, {"ar_DZ", 0x1401},
        {"ar_MA", 0x1801}, {"ar_TN", 0x1C01}, {"ar_OM", 0x2001}, {"ar_YE", 0x2401}, {"ar_SY", 0x2801},
        {"ar_JO", 0x2C01}, {"ar_LB", 0x3001}, {"ar_KW", 0x3401}, {"ar_AE", 0x3801}, {"ar_BH", 0x3C01},
        {"ar_QA", 0x4001},
        // Central and Eastern Europe, Turkey, Persia
        {"bg_BG", 0x0402}, {"cs_CZ", 0x0405}, {"pl_PL", 0x0415}, {"ro_RO", 0x0418}, {"ru_RU", 0x0419},
        {"hr_HR", 0x041A}, {"sr_RS", 0x0C1A}, {"sr_RS@latin", 0x081A}, {"sr_CS", 0x0C1A},
        {"sr_CS@latin", 0x081A}, {"sr_ME", 0x081A}, {"sk_SK", 0x041B}, {"sq_AL", 0x041C}, {"tr_TR", 0x041F},
        {"uk_UA", 0x0422}, {"be_BY", 0x0423}, {"sl_SI", 0x0424}, {"fa_IR", 0x0429}, {"bs_BA", 0x141A},
        {"mk_MK", 0x042F}, {"hu_HU", 0x040E}, {"et_EE", 0x0425}, {"lv_LV", 0x0426}, {"lt_LT", 0x0427},
        // Western and Northern Europe
        {"nl_NL", 0x0413}, {"nl_BE", 0x0813}, {"fr_FR", 0x040C}, {"fr_BE", 0x080C}, {"fr_CA", 0x0C0C},
        {"fr_CH", 0x100C}, {"fr_LU", 0x140C}, {"it_IT", 0x0410}, {"it_CH", 0x0810}, {"es_ES", 0x0C0A},
        {"es_MX", 0x080A}, {"es_AR", 0x2C0A}, {"pt_PT", 0x0816}, {"pt_BR", 0x0416}, {"ca_ES", 0x0403},
        {"eu_ES", 0x042D}, {"gl_ES", 0x0456}, {"da_DK", 0x0406}, {"sv_SE", 0x041D}, {"sv_FI", 0x081D},
        {"nb_NO", 0x0414}, {"nn_NO", 0x0814}, {"fi_FI", 0x040B}, {"is_IS", 0x040F}, {"el_GR", 0x0408},
        {"ga_IE", 0x083C}, {"cy_GB", 0x0452}, {"lb_LU", 0x046E},
        // Asia and elsewhere
        {"he_IL", 0x040D}, {"ja_JP", 0x0411}, {"ko_KR", 0x0412}, {"zh_CN", 0x0804}, {"zh_TW", 0x0404},
        {"zh_HK", 0x0C04}, {"zh_SG", 0x1004}, {"hi_IN", 0x0439}, {"th_TH", 0x041E}, {"vi_VN", 0x042A},
        {"id_ID", 0x0421}, {"ms_MY", 0x043E}, {"ka_GE", 0x0437}, {"hy_AM", 0x042B}, {"kk_KZ", 0x043F},
        {"af_ZA", 0x0436},
    };
    return table;
}
} // namespace

TNumberFormat UserNumberFormat() {
    if (TestNumberFormat)
        return *TestNumberFormat;
    const QLocale system = QLocale::system();
    TNumberFormat format;
    // QLocale gives both as strings; every locale of interest uses a single character.
    const QString decimal = system.decimalPoint();
    const QString group = system.groupSeparator();
    if (!decimal.isEmpty())
        format.DecimalSeparator = decimal.front();
    if (!group.isEmpty())
        format.ThousandSeparator = group.front();
    return format;
}

void SetUserNumberFormatForTesting(std::optional<TNumberFormat> format) { TestNumberFormat = format; }

std::uint16_t LanguageIDFromLocaleName(const QString &localeName) {
    // language[_territory][.codeset][@modifier]; the codeset never matters, the modifier only where it
    // names a script.
    const QString name = localeName.trimmed();
    const qsizetype at = name.indexOf(u'@');
    const QString modifier = at < 0 ? QString() : name.mid(at + 1).toLower();
    QString base = at < 0 ? name : name.left(at);
    const qsizetype dot = base.indexOf(u'.');
    if (dot >= 0)
        base.truncate(dot);
    base.replace(u'-', u'_');
    const qsizetype underscore = base.indexOf(u'_');
    if (underscore <= 0)
        return EnglishUnitedStatesLanguageID; // C, POSIX, empty, or a language without territory
    const QString key = base.left(underscore).toLower() + u'_' + base.mid(underscore + 1).toUpper();

    const QHash<QString, std::uint16_t> &table = LanguageIDTable();
    if (!modifier.isEmpty()) {
        const auto withModifier = table.constFind(key + u'@' + modifier);
        if (withModifier != table.constEnd())
            return *withModifier;
    }
    return table.value(key, EnglishUnitedStatesLanguageID);
}

std::uint16_t UserLocaleLanguageID() {
    if (TestLanguageID)
        return *TestLanguageID;
    return SystemUserLanguageID();
}

void SetUserLocaleLanguageIDForTesting(std::optional<std::uint16_t> languageID) { TestLanguageID = languageID; }

} // namespace Platform
