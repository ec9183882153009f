/*
 * Supplies defaults and conversions for settings, and loads and saves the two standard image-bank
 * accounts. Installation-specific values come from the ini file; the mail providers are a fixed
 * table. Loading the accounts can also write: a wrong first account is reset and a missing second
 * one is added before the fields are filled. Loading and saving belong together, because loading
 * leaves the second password empty when it equals the installation's default and saving turns an
 * empty field back into that default. A change to one side needs the same change on the other.
 */
#include "core/settings/alginst.h"

#include "core/settings/datafolders.h"
#include "core/database/beeldbankopslag.h"
#include "core/database/dm.h"
#include "core/settings/instellingen.h"
#include "platform/actions/dialogs.h"

#include <QSettings>

namespace core {

namespace {

// The sleutel carries its own group: "Mail/TestAdres" reads TestAdres under [Mail]. A missing file
// or key gives an empty string.
QString installatieWaarde(const QString &sleutel)
{
    const QSettings ini(ProgrammaMap + QStringLiteral("Standaardinstellingen.ini"), QSettings::IniFormat);
    return ini.value(sleutel).toString();
}

// Begins with a space because it is glued to the end of another sentence.
const QString kHerstelEinde = QStringLiteral(
    " De standaard waarden worden hersteld. Vergeet niet uw persoonlijk EAN nummer en inlog-gegevens in te vullen");

} // namespace

// Only the first letter after trimming counts, and its case is a flag of its own: " a1" gives
// true, false, false, while "S" gives three times true. A letter other than a, n or s leaves the
// first two flags false.
Vervoerders VervoerdersUitLetter(const QString &letter)
{
    // Blank input is read as "S", which also guarantees that at(0) below has a character.
    const QString l = letter.trimmed().isEmpty() ? QStringLiteral("S") : letter.trimmed().left(1);
    const QChar klein = l.at(0).toLower();
    return {klein == QLatin1Char('a') || klein == QLatin1Char('s'), klein == QLatin1Char('n') || klein == QLatin1Char('s'),
            l.at(0).isUpper()};
}

// The way back from VervoerdersUitLetter: deens and stapel with geen gives "S", deens alone gives
// "a". The letter is also "n" when neither deens nor stapel is set.
QString LetterUitVervoerders(const Vervoerders &v)
{
    const QString letter = v.deens && v.stapel ? QStringLiteral("s") : v.deens ? QStringLiteral("a") : QStringLiteral("n");
    return v.geen ? letter.toUpper() : letter;
}

// Built once, on the first call; the returned reference stays valid for the rest of the program.
const QList<MailProvider> &MailProviders()
{
    static const QList<MailProvider> lijst = [] {
        // The list opens with a default entry without a provider, so the real providers start at
        // index 1.
        QList<MailProvider> p{MailProvider{}};
        // Derives both servers from the domain: "ziggo.nl" becomes smtp.ziggo.nl on port 25 and
        // pop.ziggo.nl on port 110. With metPop false the POP server is empty, but the port stays
        // 110.
        const auto gewoon = [&p](const char *naam, const char *domein, bool metPop = true) {
            const QString d = QString::fromLatin1(domein);
            p << MailProvider{QString::fromLatin1(naam), QStringLiteral("smtp.") + d,
                              metPop ? QStringLiteral("pop.") + d : QString(), 25, 110, false};
        };
        gewoon("KPN", "kpnmail.nl");
        gewoon("Ziggo", "ziggo.nl");
        gewoon("XS4ALL", "xs4all.nl");
        gewoon("Planet", "planet.nl");
        gewoon("Hetnet", "hetnet.nl");
        gewoon("Tele2", "tele2.nl");
        gewoon("Online", "online.nl");
        gewoon("Chello", "chello.nl");
        gewoon("Home", "home.nl");
        gewoon("Zeelandnet", "zeelandnet.nl");
        gewoon("Caiway", "caiway.nl");
        gewoon("Solcon", "solcon.nl");
        gewoon("Telfort", "telfort.nl");
        gewoon("Florinet", "florinet.nl", false);
        // For providers whose servers do not follow that pattern: full host names, ports 587 and
        // 995, and the last field true.
        const auto beveiligd = [&p](const char *naam, const char *smtp, const char *pop3) {
            p << MailProvider{QString::fromLatin1(naam), QString::fromLatin1(smtp), QString::fromLatin1(pop3), 587, 995, true};
        };
        beveiligd("Hotmail", "smtp-mail.outlook.com", "outlook.office365.com");
        beveiligd("Gmail", "smtp.gmail.com", "pop.gmail.com");
        beveiligd("GMX", "mail.gmx.net", "pop.gmx.net");
        beveiligd("Yahoo", "smtp.mail.yahoo.com", "pop.mail.yahoo.com");
        return p;
    }();
    return lijst;
}

EdiStandaard EdiStandaardAdressen()
{
    // The subject is not read from the ini file; onderwerp keeps the value EdiStandaard itself
    // starts with.
    EdiStandaard s;
    s.naaldwijk = installatieWaarde(QStringLiteral("Veiling/EdiAdresNaaldwijk"));
    s.rijnsburg = installatieWaarde(QStringLiteral("Veiling/EdiAdresRijnsburg"));
    s.eelde = installatieWaarde(QStringLiteral("Veiling/EdiAdresEelde"));
    s.rheinMaas = installatieWaarde(QStringLiteral("Veiling/EdiAdresRheinMaas"));
    s.aalsmeer = installatieWaarde(QStringLiteral("Veiling/EdiAdresAalsmeer"));
    s.plantion = installatieWaarde(QStringLiteral("Veiling/EdiAdresPlantion"));
    s.ai2 = installatieWaarde(QStringLiteral("Veiling/EdiAdresAi2"));
    return s;
}

// Pairs each setting of the given auction with its default. One address can serve several
// settings: naaldwijk fills three of them. Onbepaald gives an empty list.
QList<std::pair<const char *, QString>> EdiStandaardWaarden(TVeiling veiling, const EdiStandaard &s)
{
    switch (veiling) {
    case TVeiling::FloraHolland:
        return {{"EM_BVH_NW", s.naaldwijk}, {"EM_BVH_BW", s.naaldwijk}, {"EM_BB", s.naaldwijk}, {"EM_VELING", s.rijnsburg},
                {"EM_EELDE", s.eelde},      {"EM_RM", s.rheinMaas},    {"EM_SUBJECT", s.onderwerp}};
    case TVeiling::Aalsmeer:
        return {{"EM_VEL2", s.aalsmeer}, {"EM_SUB2", s.onderwerp}};
    case TVeiling::Plantion:
        return {{"EM_EDE", s.plantion}, {"EM_PLANTION_SUBJECT", s.onderwerp}};
    case TVeiling::Ai2:
        return {{"EM_AI2", s.ai2}, {"EM_AI2_SUBJECT", s.onderwerp}};
    // Named instead of covered by a default label, so a compiler can warn when TVeiling gains a
    // value that is not handled here.
    case TVeiling::Onbepaald:
        break;
    }
    return {};
}

QString LeverancierTestAdres()
{
    return installatieWaarde(QStringLiteral("Mail/TestAdres"));
}

QString PlantionStandaardWachtwoord()
{
    return installatieWaarde(QStringLiteral("Beeldbank/PlantionWachtwoord"));
}

// Account 1 must exist and have image bank "F". If not, the user is warned, the accounts are reset
// and the account is read once more; there is no second attempt.
BeeldbankVelden BeeldbankAccountsOpenen(TDM &dm, platform::Dialogs &dialogs)
{
    Beeldbankopslag &opslag = dm.beeldbankopslag();
    const auto isFloraHolland = [](const std::optional<StandaardAccountVelden> &account) {
        return account && account->beeldbank == QStringLiteral("F");
    };

    std::optional<StandaardAccountVelden> eerste = opslag.StandaardAccount(1);
    if (!isFloraHolland(eerste)) {
        dialogs.warning((eerste ? QStringLiteral("De configuratie van de Beelbank-accounts is niet correct.")
                                : QStringLiteral("De configuratie van de Beelbank-accounts is niet volledig."))
                        + kHerstelEinde);
        opslag.BeeldbankAccountsResetten(dialogs);
    }
    BeeldbankVelden velden;
    // Read again because the reset may have replaced it. If it is still missing, its three fields
    // stay empty; if it has another image bank, a warning follows but the fields are filled all
    // the same.
    eerste = opslag.StandaardAccount(1);
    if (!eerste) {
        dialogs.warning(QStringLiteral("Fout bij herstellen van Beeldbank-accounts. Controleer de Beeldbank-accounts.."));
    } else {
        if (!isFloraHolland(eerste))
            dialogs.warning(QStringLiteral("Fout bij configureren van Beeldbank-accounts. Controleer de Beeldbank-accounts.."));
        velden.ean1 = eerste->ean;
        velden.login1 = eerste->login;
        velden.wachtwoord1 = eerste->wachtwoord;
    }

    const QString standaard = PlantionStandaardWachtwoord();
    std::optional<StandaardAccountVelden> tweede = opslag.StandaardAccount(2);
    if (!tweede) {
        QString ean = dm.instellingen().eanPlantion();
        // A blank number and this fixed one both count as not filled in; the general EAN then
        // takes their place.
        if (ean.trimmed().isEmpty() || ean == QStringLiteral("1234567890123"))
            ean = dm.instellingen().ean();
        opslag.StandaardAccountToevoegen(2, QStringLiteral("Plantion"),
                                         {.beeldbank = QStringLiteral("P"), .ean = ean, .login = QString(), .wachtwoord = standaard});
        // Read back, so the fields show what was really stored. If there is still no account,
        // value_or below gives empty fields.
        tweede = opslag.StandaardAccount(2);
    }
    const StandaardAccountVelden plantion = tweede.value_or(StandaardAccountVelden{});
    velden.ean2 = plantion.ean;
    // The default password is never shown: the field stays empty, which BeeldbankAccountsBewaren
    // takes as "use the default".
    if (plantion.wachtwoord != standaard)
        velden.wachtwoord2 = plantion.wachtwoord;
    return velden;
}

// The accounts are saved independently: when the first fails, the user is warned and the second is
// still tried.
void BeeldbankAccountsBewaren(TDM &dm, const BeeldbankVelden &velden, platform::Dialogs &dialogs)
{
    Beeldbankopslag &opslag = dm.beeldbankopslag();
    if (!opslag.StandaardAccountBewaren(1, {.beeldbank = QStringLiteral("F"), .ean = velden.ean1, .login = velden.login1, .wachtwoord = velden.wachtwoord1}))
        dialogs.warning(QStringLiteral("Fout bij bewaren van FloraHolland Beeldbank-account. Controleer de gegevens"));
    // A field of only spaces counts as empty too. The default stored here equals the one compared
    // on the next opening, so the field is empty again then.
    const QString wachtwoord2 = velden.wachtwoord2.trimmed().isEmpty() ? PlantionStandaardWachtwoord() : velden.wachtwoord2;
    if (!opslag.StandaardAccountBewaren(2, {.beeldbank = QString(), .ean = velden.ean2, .login = QString(), .wachtwoord = wachtwoord2}))
        dialogs.warning(QStringLiteral("Fout bij bewaren van Plantion Beeldbank account. Controleer de gegevens"));
}

} // namespace core
