// Received mails read with GMime (see mailbericht.h).
#include "core/mail/mailbericht.h"

#include <QCryptographicHash>
#include <QLocale>

// GLib names a struct member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gmime/gmime.h>
#pragma pop_macro("signals")

#include <memory>

namespace core {

namespace {

// GMime must be initialised before its first use. The static's initialiser runs once, also when
// several threads arrive together, so LeesMail can call this for every mail.
void zorgVoorGMime()
{
    static const bool klaar = [] {
        g_mime_init();
        return true;
    }();
    Q_UNUSED(klaar);
}

// Gives back one GObject reference, so GPtr may hold only objects this code owns. Pointers from
// GMime's _get_ functions are borrowed and stay raw; wrapping one would release it twice.
struct GObjectVrijgeven {
    void operator()(gpointer object) const
    {
        if (object)
            g_object_unref(object);
    }
};
template <typename T>
using GPtr = std::unique_ptr<T, GObjectVrijgeven>;

QString tekstVan(const char *waarde)
{
    return waarde ? QString::fromUtf8(waarde) : QString();
}

// A header's value as sent, its folds joined (the line break goes, the
// white space that starts the next line stays).
QString ontvouwen(const char *ruw)
{
    // The raw value still has the blank after the colon and its line breaks: " een\r\n twee"
    // becomes "een twee".
    QString waarde = tekstVan(ruw);
    waarde.remove(QLatin1Char('\r'));
    waarde.remove(QLatin1Char('\n'));
    return waarde.trimmed();
}

// Writing the wrapper to a stream undoes base64 or quoted-printable. The result is copied out at
// the end, because the bytes belong to the stream and go with it on return.
QByteArray gedecodeerd(GMimePart *deel)
{
    GMimeDataWrapper *inhoud = g_mime_part_get_content(deel);
    if (!inhoud)
        return {};
    GPtr<GMimeStream> stroom(g_mime_stream_mem_new());
    g_mime_data_wrapper_write_to_stream(inhoud, stroom.get());
    GByteArray *bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stroom.get()));
    return QByteArray(reinterpret_cast<const char *>(bytes->data), int(bytes->len));
}

// An attached file: marked as attachment, or named (auctions often name the
// file in the content type only).
bool isBijlage(GMimePart *deel)
{
    return g_mime_part_is_attachment(deel) || g_mime_part_get_filename(deel);
}

// Takes the first From address only. An address group has a name but no mailbox, so afzenderAdres
// then stays empty.
void leesAfzender(GMimeMessage *bericht, MailBericht &mail)
{
    InternetAddressList *van = g_mime_message_get_from(bericht);
    if (!van || internet_address_list_length(van) == 0)
        return;
    InternetAddress *adres = internet_address_list_get_address(van, 0);
    mail.afzenderNaam = tekstVan(internet_address_get_name(adres));
    if (INTERNET_ADDRESS_IS_MAILBOX(adres))
        mail.afzenderAdres = tekstVan(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(adres)));
}

// Fills tekst or bijlagen, never both: a single part is the body even when it is marked as
// attachment, a multipart gives its attachments alone. A top level that is neither leaves both
// empty.
void leesInhoud(GMimeMessage *bericht, MailBericht &mail)
{
    GMimeObject *hoofddeel = g_mime_message_get_mime_part(bericht);
    if (GMIME_IS_PART(hoofddeel)) {
        mail.tekst = gedecodeerd(GMIME_PART(hoofddeel));
        return;
    }
    if (!GMIME_IS_MULTIPART(hoofddeel))
        return;
    mail.heeftDelen = true;
    GMimePartIter *iter = g_mime_part_iter_new(GMIME_OBJECT(bericht));
    // A new iterator already stands on a part, so that part is read before moving on; nested
    // multiparts are walked too.
    do {
        GMimeObject *deel = g_mime_part_iter_get_current(iter);
        if (GMIME_IS_PART(deel) && isBijlage(GMIME_PART(deel)))
            mail.bijlagen << gedecodeerd(GMIME_PART(deel));
    } while (g_mime_part_iter_next(iter));
    g_mime_part_iter_free(iter);
}

} // namespace

QString MailBericht::afzenderTekst() const
{
    return afzenderNaam.isEmpty() ? afzenderAdres : QStringLiteral("%1 <%2>").arg(afzenderNaam, afzenderAdres);
}

MailBericht LeesMail(const QByteArray &ruw)
{
    zorgVoorGMime();
    MailBericht mail;
    mail.ruw = ruw;
    GPtr<GMimeStream> stroom(g_mime_stream_mem_new_with_buffer(ruw.constData(), size_t(ruw.size())));
    GPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stroom.get()));
    GPtr<GMimeMessage> bericht(g_mime_parser_construct_message(parser.get(), nullptr));
    if (!bericht)
        return mail;

    GMimeHeaderList *koppen = g_mime_object_get_header_list(GMIME_OBJECT(bericht.get()));
    for (int i = 0; i < g_mime_header_list_get_count(koppen); ++i) {
        GMimeHeader *kop = g_mime_header_list_get_header_at(koppen, i);
        const QString naam = tekstVan(g_mime_header_get_name(kop));
        const QString waarde = ontvouwen(g_mime_header_get_raw_value(kop));
        mail.kopregels << naam + QStringLiteral(": ") + waarde;
        if (naam.compare(QLatin1String("Message-ID"), Qt::CaseInsensitive) == 0 && mail.messageId.isEmpty())
            mail.messageId = waarde;
    }
    leesAfzender(bericht.get(), mail);
    mail.onderwerp = tekstVan(g_mime_message_get_subject(bericht.get()));
    if (GDateTime *datum = g_mime_message_get_date(bericht.get()))
        mail.datum = QDateTime::fromSecsSinceEpoch(g_date_time_to_unix(datum));
    leesInhoud(bericht.get(), mail);
    return mail;
}

QString Get_MessageID(const MailBericht &mail)
{
    QString id = mail.messageId.trimmed();
    const QString onderwerp = mail.onderwerp;
    // The length test catches any id two characters longer than the subject: with the subject
    // "Order 12" (8 characters) every id of 10 characters goes on to the search below.
    const bool zegtNiets = id.isEmpty() || id.compare(onderwerp, Qt::CaseInsensitive) == 0
                        || id.compare(QLatin1Char('<') + onderwerp + QLatin1Char('>'), Qt::CaseInsensitive) == 0
                        || id.size() == onderwerp.size() + 2;
    if (!zegtNiets)
        return id;
    // The "id" clause of the Received lines: "... with ESMTP id 4F2A1B; date".
    for (const QString &regel : mail.kopregels) {
        // Takes the text between the first "id " of a line and the next semicolon; without that
        // semicolon the line adds nothing. Pieces are appended without a separator: id "X" with
        // clauses "A1" and "B2" gives "XA1B2".
        const int plek = regel.indexOf(QLatin1String("id "));
        if (plek <= 0)
            continue;
        const QString rest = regel.mid(plek + 3);
        const int einde = rest.indexOf(QLatin1Char(';'));
        if (einde > 0)
            id += rest.left(einde);
    }
    return id;
}

QString MailSleutel(const MailBericht &mail)
{
    QCryptographicHash inhoud(QCryptographicHash::Sha256);
    inhoud.addData(mail.tekst);
    for (const QByteArray &bijlage : mail.bijlagen) {
        // The size marks where each attachment starts: "ab" and "c" are hashed as 2:ab1:c, "a" and
        // "bc" as 1:a2:bc. Without it both would be hashed as abc.
        inhoud.addData(QByteArray::number(bijlage.size()) + ':');
        inhoud.addData(bijlage);
    }
    // Cutting the id at 187 leaves room for "#" and the digits: 187 + 1 + 12 = 200. The digest
    // itself is never cut. Another recipe would no longer match the keys already stored.
    const QString digest = QString::fromLatin1(inhoud.result().toHex().left(12));
    // The key fits the MAIL_ID columns (200) whatever the length of the id.
    return Get_MessageID(mail).left(200 - 13) + u'#' + digest;
}

// The date follows the default locale; an invalid one leaves the text after "verzonden" empty.
QStringList OrigineelBerichtInfo(const MailBericht &mail)
{
    const QString streep = QStringLiteral("=========================");
    return {streep,
            QStringLiteral("Oorspronkelijk bericht : "),
            QStringLiteral("from address :   ") + mail.afzenderAdres,
            QStringLiteral("from text    :   ") + mail.afzenderTekst(),
            QStringLiteral("from name    :   ") + mail.afzenderNaam,
            QStringLiteral("SUBJECT  :   ") + mail.onderwerp,
            QStringLiteral("verzonden :   ") + QLocale().toString(mail.datum.date(), QLocale::ShortFormat),
            streep};
}

} // namespace core
