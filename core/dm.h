#pragma once
// TDM, the central data module of the main database: the one connection, the
// datasets the windows bind to (one per table they edit, written back after
// every post and delete), two scratch datasets, and the SQL, value, key and
// counter routines that every part of the program calls.
#include "platform/dataset.h"

#include <QDateTime>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace core {

// A SELECT of a value routine failed, or its value is not of the asked type.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TDM : public QObject {
    Q_OBJECT
public:
    // The name of the one connection to the main database.
    static inline const QString conQX = QStringLiteral("conQX");

    explicit TDM(QObject *parent = nullptr);
    ~TDM() override;

    // The creation handler: connects to `databasePad` and opens the datasets.
    // Returns false when the database cannot be opened, after the warning
    // that ends the program (the caller stops).
    bool DataModuleCreate(const QString &databasePad);

    QSqlDatabase sqlConn() const;
    // The connection parameters as logged (the password masked).
    QStringList connectieParameters() const;

    int ExecSQL(const QString &sql);
    template <typename... Args>
    int ExecSQLFmt(const QString &format, Args &&...args)
    {
        return ExecSQL(format.arg(std::forward<Args>(args)...));
    }

    int Get_IntValue(const QString &sql);
    QString Get_StrValue(const QString &sql);
    double Get_FloatValue(const QString &sql);
    QDateTime Get_DateValue(const QString &sql);

    void OpenTmp(const QString &sql);
    void OpenTmp2(const QString &sql);
    void OpenInto(const QString &sql, platform::Dataset *target);
    void OpenInto2(const QString &sql, platform::Dataset *target);

    int NextNumber(const QString &tabel);
    void EmptyTable(platform::Dataset *dataset);
    void SetFieldValue(platform::Field &field, const QVariant &waarde, bool post, bool wissen = false);
    void DatasetVerversen(platform::Dataset *dataset);
    void ApplyUpdates(platform::Dataset *dataset);
    void StartTransactie();
    void CommitTransactie();
    void SluitAlleDatasets();
    void OpenAlleDatasets();

    int Get_VolgendeTeller();
    int Get_TestIndicator() const { return 0; }
    bool POP3MetSSL();
    bool SMTPMetSSL();

    void StandaardwaardenInstellingen();

    // Every client dataset of the module, in declared order.
    const std::vector<platform::Dataset *> &datasets() const { return m_datasets; }

    platform::Dataset *cdsAlginst;
    platform::Dataset *cdsBriefnummers;
    platform::Dataset *cdsEABProdukt_Sorteerkode;
    platform::Dataset *cdsProdukt;
    platform::Dataset *cdsFusten;
    platform::Dataset *cdsOpstelblok;
    platform::Dataset *cdsKeurkode;
    platform::Dataset *cdsKopers;
    platform::Dataset *cdsKwaliteitskode;
    platform::Dataset *cdsLocaties;
    platform::Dataset *cdsNAW;
    platform::Dataset *cdsInfokode;
    platform::Dataset *cdsEindvestiging;
    platform::Dataset *cdsTRansport;
    platform::Dataset *cdsBeladingsdichtheid;
    platform::Dataset *cdsBeelden;
    platform::Dataset *cdsProduct_Beelden;
    platform::Dataset *cdsPOS3;
    platform::Dataset *cdsIncoterms;
    platform::Dataset *cdsISO_Countrycodes;
    platform::Dataset *cdsBBAccounts;
    platform::Dataset *cdsproductlijst;
    platform::Dataset *cdsVeilkalender;
    platform::Dataset *cdsFD_Belading;
    platform::Dataset *cdsTmp;
    platform::Dataset *cdsTmp2;

private:
    enum class WriteBack { None, AfterPost, Both };
    platform::Dataset *maak(const char *naam, const QString &sql, WriteBack writeBack, int tag = 0);
    void openScratch(platform::Dataset *scratch, const QString &sql, const QString &label);
    void bindAlginstEvents();
    bool zorgVoorVerbinding(const QString &melding);
    QString kolommenBehalve(const QString &tabel, const QStringList &weglaten);

    std::vector<platform::Dataset *> m_datasets;
    int m_teller = 0;
};

// The one instance, set before its creation handler runs.
extern TDM *DM;

} // namespace core
