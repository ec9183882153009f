-- Tulvermark main database QXData.fdb: the schema at build 222.
-- Run with isql-fb on a new, empty database (dialect 3, default character set UTF8).
-- Later schema changes go into numbered scripts qxScript<N>.qxs.
--
-- Keys: NUMMER is handed out by the program as max(NUMMER)+1; the database
-- hands out only the order-response numbers (P_RESPONSENUMMER) and the link
-- numbers of EAB_KAR_BRIEF. There are no foreign keys: the program deletes
-- child rows itself, in its own order.
-- Flags hold 'J' or 'N'.

SET SQL DIALECT 3;
SET AUTODDL ON;

-- Settings and growers

CREATE TABLE ALGINST (
  NUMMER                        INTEGER NOT NULL,
  VERSIENUMM                    VARCHAR(10),
  -- own address
  NAAM                          VARCHAR(100),
  ADRES                         VARCHAR(100),
  POSTKODE                      VARCHAR(20),
  WOONPLAATS                    VARCHAR(100),
  TELEFOON1                     VARCHAR(50),
  TELEFOON2                     VARCHAR(50),
  TELEFAX                       VARCHAR(50),
  NAW_MAIL                      VARCHAR(100),
  KEURMSTR                      VARCHAR(20),
  ADMINNR                       VARCHAR(20),
  EAN                           VARCHAR(13),
  EAN_PLANTION                  VARCHAR(13),
  MEER_NAW                      VARCHAR(1),
  FUSTVERREKENENOPNUMMER        INTEGER,
  LANDKODE                      VARCHAR(3),
  -- inspection, sites, auctions and carriers in use
  ZK_INDIC                      VARCHAR(1),
  ZK_2000                       VARCHAR(1),
  ZELFKEUR                      VARCHAR(1),
  VES_RBG                       VARCHAR(1),
  VES_EEL                       VARCHAR(1),
  VES_NW                        VARCHAR(1),
  VES_BW                        VARCHAR(1),
  VES_RM                        VARCHAR(1),
  FH_01                         VARCHAR(1),
  FH_02                         VARCHAR(1),
  FH_03                         VARCHAR(1),
  FH_IB                         VARCHAR(1),
  VBA_01                        VARCHAR(1),
  VBA_02                        VARCHAR(1),
  VBA_03                        VARCHAR(1),
  VBA_04                        VARCHAR(1),
  VBA_05                        VARCHAR(1),
  PLANTION_01                   VARCHAR(1),
  PLANTION_02                   VARCHAR(1),
  PLANTION_03                   VARCHAR(1),
  AI2_01                        VARCHAR(1),
  AI2_02                        VARCHAR(1),
  DC                            VARCHAR(1),
  VBA_DC                        VARCHAR(1),
  PLA_DC                        VARCHAR(1),
  AI2_DC                        VARCHAR(1),
  -- mail: sending
  EM_ADRES                      VARCHAR(100),
  SNMTP_HOST                    VARCHAR(100),
  SNMTP_PORT                    VARCHAR(10),
  AUTHENT                       VARCHAR(1),
  EM_ID                         VARCHAR(100),
  AUTH_WW                       VARCHAR(200),
  SMTP_SSL                      VARCHAR(1),
  EMAIL_CC                      VARCHAR(1),
  CC_1                          VARCHAR(100),
  CC_2                          VARCHAR(100),
  CC_3                          VARCHAR(100),
  -- mail: fetching
  POP3_HOST                     VARCHAR(100),
  POP3_PORT                     VARCHAR(10),
  EM_ID_HAAL                    VARCHAR(100),
  EM_PASSW                      VARCHAR(200),
  MAIL_SSL                      VARCHAR(1),
  INTERVAL1                     INTEGER,
  POGINGEN                      INTEGER,
  -- EDI addresses and subjects of the auctions
  EM_SUBJECT                    VARCHAR(100),
  EM_VELING                     VARCHAR(100),
  EM_EELDE                      VARCHAR(100),
  EM_BVH_BW                     VARCHAR(100),
  EM_BVH_NW                     VARCHAR(100),
  EM_RM                         VARCHAR(100),
  EM_BB                         VARCHAR(100),
  EM_SUB2                       VARCHAR(100),
  EM_VEL2                       VARCHAR(100),
  EM_VLEUTEN                    VARCHAR(100),
  EM_PLANTION_SUBJECT           VARCHAR(100),
  EM_EDE                        VARCHAR(100),
  EM_AI2_SUBJECT                VARCHAR(100),
  EM_AI2                        VARCHAR(100),
  -- folders
  DIR1                          VARCHAR(255),
  DIR2                          VARCHAR(255),
  DIR3                          VARCHAR(255),
  DIR4                          VARCHAR(255),
  DIR_NIEUWEFOTOS_LAATSGEOPEND  VARCHAR(255),
  -- printing FloraHolland
  NAW_PRINTE                    VARCHAR(1),
  PRINTERFLO                    VARCHAR(255),
  PRINTER_A4                    VARCHAR(255),
  FH_A4                         VARCHAR(1),
  FH_A4_KNR                     INTEGER,
  FH_A4_KODE                    VARCHAR(400),
  FH_A4_COPY                    VARCHAR(20),
  A4_BUFFER                     INTEGER,
  FH_KOPIE_K                    INTEGER,
  FH_KOPIE_B                    INTEGER,
  FH_KOPIE_VOLGBRIEVEN          VARCHAR(1),
  NAW_VRIJETEKST_FH             VARCHAR(200),
  XOFFSET                       INTEGER,
  YOFFSET                       INTEGER,
  FHBARKODE                     VARCHAR(10),
  FSBOLD                        VARCHAR(1),
  FH_LAYOUT                     INTEGER,
  -- printing Aalsmeer
  LAATSTEBA3                    VARCHAR(10),
  NAW_PRNT3                     VARCHAR(1),
  PRINTERAA2                    VARCHAR(255),
  VBA_A4                        VARCHAR(1),
  VBA_COPY_K                    INTEGER,
  VBA_COPY_B                    INTEGER,
  VBA_KOPIE_VOLGBRIEVEN         VARCHAR(1),
  NAW_VRIJETEKST_VAB            VARCHAR(200),
  XOFFSET3                      INTEGER,
  YOFFSET3                      INTEGER,
  -- printing Plantion
  LAATSTEBARKODE_PLANTION       VARCHAR(10),
  NAW_PRNT_PLANTION             VARCHAR(1),
  FSBOLD_PLANTION               VARCHAR(1),
  PRINTER_PLANTION              VARCHAR(255),
  PLANTION_A4                   VARCHAR(1),
  XOFFSET_PLANTION              INTEGER,
  YOFFSET_PLANTION              INTEGER,
  PLANTION_COPY_KLOK            INTEGER,
  PLANTION_COPY_BB              INTEGER,
  -- printing Ai2
  LAATSTEBA_AI2                 VARCHAR(10),
  NAW_PRNT_AI2                  VARCHAR(1),
  PRINTER_AI2                   VARCHAR(255),
  AI2_COPY_B                    INTEGER,
  AI2_KOPIE_VOLGBRIEVEN         VARCHAR(1),
  NAW_VRIJETEKST_AI2            VARCHAR(200),
  -- other printers
  PRINTER_ETIKETTEN             VARCHAR(255),
  PRINTER_PPP                   VARCHAR(255),
  -- advanced
  SCHONELEI                     VARCHAR(1),
  CHECK_VBN                     VARCHAR(1),
  VBNDATA_DATUM                 DATE,
  CHECK_VERSIE                  INTEGER,
  BB_LEN_SK                     INTEGER,
  BVH_LEN_SK                    INTEGER,
  CAAC                          VARCHAR(1),
  LEVERDATUM                    VARCHAR(1),
  LEVERTIJD_FH                  VARCHAR(8),
  LEVERTIJD_VBA                 VARCHAR(8),
  LEVERTIJD_PLA                 VARCHAR(8),
  LEVERTIJD_AI2                 VARCHAR(8),
  DEFAULT_VERVOERDER            INTEGER,
  EKT_EAN_AFZENDER              VARCHAR(13),
  -- image banks
  BV_USER                       VARCHAR(20),
  BV_PW                         VARCHAR(35),
  BEELDBANK_FH                  INTEGER,
  BEELDBANK_PLANTION            INTEGER,
  -- SMS gateway
  SMS_USER                      VARCHAR(100),
  SMS_WW                        VARCHAR(200),
  SMS_TEL                       VARCHAR(100),
  CONSTRAINT PK_ALGINST PRIMARY KEY (NUMMER)
);

CREATE TABLE NAW (
  NUMMER                        INTEGER NOT NULL,
  KWEKER                        INTEGER,
  VEILINGCODE                   VARCHAR(2),
  NAAM                          VARCHAR(100),
  ADRES                         VARCHAR(100),
  PC                            VARCHAR(20),
  PLAATS                        VARCHAR(100),
  TEL1                          VARCHAR(50),
  TEL2                          VARCHAR(50),
  FAX                           VARCHAR(50),
  EMAIL                         VARCHAR(100),
  KEURMSTR                      VARCHAR(20),
  ADMINNR                       VARCHAR(20),
  EAN                           VARCHAR(13),
  BEELDBANKACCOUNT              INTEGER,
  FUSTVERREKENENOPNUMMER        INTEGER,
  PLANTENPASPOORTNUMMER         VARCHAR(20),
  PLANTENPASPOORTLAND           VARCHAR(3),
  CLIENT_ID                     VARCHAR(100),
  CLIENT_SECRET                 VARCHAR(400),
  API_KEY                       VARCHAR(400),
  CONSTRAINT PK_NAW PRIMARY KEY (NUMMER)
);
CREATE INDEX IX_NAW_KWEKER ON NAW (KWEKER);

-- Trading platform

CREATE TABLE FLORIDAY_WAREHOUSES (
  NUMMER                        INTEGER NOT NULL,
  WAREHOUSE_ID                  VARCHAR(36),
  NAAM                          VARCHAR(100),
  CONSTRAINT PK_FLORIDAY_WAREHOUSES PRIMARY KEY (NUMMER)
);

-- Products

CREATE TABLE PRODUKT (
  NUMMER                        INTEGER NOT NULL,
  KODE                          VARCHAR(15),
  PRODUKTNAA                    VARCHAR(50),
  PRODUKTN_2                    VARCHAR(250),
  SERVICEKOD                    INTEGER,
  PRODUKTKOD                    VARCHAR(7),
  FUSTKODE                      INTEGER,
  FHFUSTKODE                    INTEGER,
  INHOUDFUST                    INTEGER,
  AANTALFUST                    INTEGER,
  INFOKODE                      VARCHAR(3),
  SNIJBLOEME                    VARCHAR(1),
  OPSTELBLOK                    INTEGER,
  VBA_OPSTEL                    INTEGER,
  BVH_OPSTEL                    INTEGER,
  PLANTION_OPSTEL               INTEGER,
  STUK                          VARCHAR(10),
  ZICHTBAAR                     VARCHAR(1),
  OPMERKING                     VARCHAR(30),
  PK_A                          VARCHAR(3),
  PK_B                          VARCHAR(3),
  PK_C                          VARCHAR(3),
  KK1                           VARCHAR(4),
  KK2                           VARCHAR(4),
  FOTOKODE                      VARCHAR(3),
  KWALITEIT                     VARCHAR(3),
  LEGBORDEN                     INTEGER,
  PP                            VARCHAR(20),
  EAN_BARCOD                    VARCHAR(13),
  KOPER_ANR                     VARCHAR(13),
  KWEKER_ANR                    VARCHAR(13),
  EINDKL_ANR                    VARCHAR(13),
  VBN_SK1                       VARCHAR(3),
  VBN_SK2                       VARCHAR(3),
  VBN_SK3                       VARCHAR(3),
  VBN_SK4                       VARCHAR(3),
  VBN_SK5                       VARCHAR(3),
  VBN_SK6                       VARCHAR(3),
  VBN_SOORT_SK1                 INTEGER,
  VBN_SOORT_SK2                 INTEGER,
  VBN_SOORT_SK3                 INTEGER,
  VBN_SOORT_SK4                 INTEGER,
  VBN_SOORT_SK5                 INTEGER,
  VBN_SOORT_SK6                 INTEGER,
  EAN_BARCODE                   VARCHAR(13),
  EIGEN_PRODUCTOMSCHRIJVING     VARCHAR(35),
  EIGEN_ANR                     VARCHAR(13),
  PRIJS_KLOK_VOORVERKOOP        DOUBLE PRECISION,
  PRIJS_KLOK_DOORDRAAI          DOUBLE PRECISION,
  PRIJS_KLOK_RETOUR             DOUBLE PRECISION,
  VEILGROEP_RIJNSBURG           INTEGER,
  VEILGROEP_NAALDWIJK           INTEGER,
  VEILGROEP_BLEISWIJK           INTEGER,
  VEILGROEP_EELDE               INTEGER,
  VEILGROEP_RHEINMAAS           INTEGER,
  OVERIGESORTEERKODEN           VARCHAR(100),
  FOTOCODES                     VARCHAR(150),
  TRADE_ITEM_ID                 VARCHAR(36),
  BELADING                      INTEGER,
  CONSTRAINT PK_PRODUKT PRIMARY KEY (NUMMER)
);
CREATE INDEX IX_PRODUKT_KODE ON PRODUKT (KODE);
CREATE INDEX IX_PRODUKT_PRODUKTKOD ON PRODUKT (PRODUKTKOD);

-- One row per product and letter position (1-4 printed on the letter, 5 and
-- up only in the EAB). The key lets a position be upserted with
-- UPDATE OR INSERT; every insert names its BRIEFPOS.
CREATE TABLE EAB_PRODUKT_SORTEERKODE (
  PRODUKT                       INTEGER NOT NULL,
  SORTEERKOD                    VARCHAR(3) NOT NULL,
  OMSCHRIJVI                    VARCHAR(50),
  WAARDE                        VARCHAR(3),
  BRIEFPOS                      INTEGER NOT NULL,
  REGULATION_TYPE_ID            INTEGER,
  CONSTRAINT PK_EAB_PRODUKT_SORTEERKODE PRIMARY KEY (PRODUKT, BRIEFPOS)
);
CREATE INDEX IX_EAB_PRODUKT_SORTEERKODE_SK ON EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD);

CREATE TABLE PRODUCT_BEELDEN (
  PRODUCT                       INTEGER NOT NULL,
  BEELD                         INTEGER NOT NULL,
  STANDAARD                     VARCHAR(1),
  VOLGNR                        INTEGER NOT NULL,
  CONSTRAINT PK_PRODUCT_BEELDEN PRIMARY KEY (PRODUCT, BEELD)
);
CREATE INDEX IX_PRODUCT_BEELDEN_BEELD ON PRODUCT_BEELDEN (BEELD);

-- Master tables

CREATE TABLE FUSTEN (
  NUMMER                        INTEGER NOT NULL,
  KODE                          VARCHAR(20),
  AANTAL                        INTEGER,
  OMSCHRIJV                     VARCHAR(50),
  AFMETING                      VARCHAR(20),
  MATERIAAL                     VARCHAR(20),
  CONSTRAINT PK_FUSTEN PRIMARY KEY (NUMMER)
);

CREATE TABLE OPSTELBLOK (
  NUMMER                        INTEGER NOT NULL,
  OPSTELBLOK                    INTEGER,
  VOLGLETTER                    VARCHAR(1),
  PRODUKTEN                     VARCHAR(80),
  VESTIGING                     INTEGER,
  CONSTRAINT PK_OPSTELBLOK PRIMARY KEY (NUMMER)
);

CREATE TABLE FD_BELADING (
  NUMMER                        INTEGER NOT NULL,
  OMSCHRIJVING                  VARCHAR(30),
  VBN_FUSTCODE                  VARCHAR(3),
  FUSTEN_PER_LAAG               INTEGER,
  LAGEN_PER_KAR                 INTEGER,
  FUSTINHOUD                    INTEGER,
  BOSSENPERFUST                 INTEGER,
  CONSTRAINT PK_FD_BELADING PRIMARY KEY (NUMMER)
);

-- Written with a positional insert: keep the column order.
CREATE TABLE FUSTENBELADING (
  NUMMER                        INTEGER NOT NULL,
  PLATEN                        INTEGER,
  FUSTEN                        INTEGER,
  CONSTRAINT PK_FUSTENBELADING PRIMARY KEY (NUMMER)
);
CREATE UNIQUE INDEX UQ_FUSTENBELADING ON FUSTENBELADING (PLATEN, FUSTEN);

-- Written with a positional insert: keep the column order.
CREATE TABLE BELADINGSDICHTHEID (
  NUMMER                        INTEGER NOT NULL,
  AANTAL_TABLEAUS_OP_KAR        INTEGER,
  AANTAL_FUSTEN_OP_KAR          INTEGER,
  AANTAL_BOSSEN_OP_KAR          INTEGER,
  AANTAL_STUKS_OP_KAR           INTEGER,
  FUSTDICHTHEID                 INTEGER,
  CONSTRAINT PK_BELADINGSDICHTHEID PRIMARY KEY (NUMMER)
);

CREATE TABLE POS3 (
  SORTEERKOD                    VARCHAR(3) NOT NULL,
  OMSCHRIJVI                    VARCHAR(40),
  CONSTRAINT PK_POS3 PRIMARY KEY (SORTEERKOD)
);

CREATE TABLE SORTEERKODE (
  SORTEERKOD                    VARCHAR(3) NOT NULL,
  OMSCHRIJVI                    VARCHAR(40),
  CONSTRAINT PK_SORTEERKODE PRIMARY KEY (SORTEERKOD)
);

CREATE TABLE KEURKODE (
  NUMMER                        INTEGER NOT NULL,
  KODE                          VARCHAR(4),
  OMSCHRIJVI                    VARCHAR(40),
  CONSTRAINT PK_KEURKODE PRIMARY KEY (NUMMER)
);

CREATE TABLE KWALITEITSKODE (
  NUMMER                        INTEGER NOT NULL,
  KODE                          VARCHAR(3),
  OMSCHRIJVI                    VARCHAR(40),
  CONSTRAINT PK_KWALITEITSKODE PRIMARY KEY (NUMMER)
);

-- Upserted without a column list: INFOCODE is the key.
CREATE TABLE INFOKODE (
  INFOCODE                      INTEGER NOT NULL,
  OMSCHRIJVI                    VARCHAR(40),
  CONSTRAINT PK_INFOKODE PRIMARY KEY (INFOCODE)
);

CREATE TABLE VEILKALENDER (
  DAG                           TIMESTAMP NOT NULL,
  OMSCHRIJVING                  VARCHAR(100),
  CONSTRAINT PK_VEILKALENDER PRIMARY KEY (DAG)
);

CREATE TABLE LOCATIES (
  NUMMER                        INTEGER NOT NULL,
  OMSCHRIJV                     VARCHAR(80),
  EAN_CODE                      VARCHAR(13),
  BEDRIJFSCODE                  VARCHAR(13),
  FH_ADM_NR                     INTEGER,
  VBA_ADM_NR                    INTEGER,
  PLANTION_ADM_NR               INTEGER,
  ADRES                         VARCHAR(35),
  POSTCODE                      VARCHAR(9),
  PLAATS                        VARCHAR(35),
  LANDCODE                      VARCHAR(3),
  ZICHTBAAR                     VARCHAR(1),
  CONSTRAINT PK_LOCATIES PRIMARY KEY (NUMMER)
);

CREATE TABLE TRANSPORT (
  NUMMER                        INTEGER NOT NULL,
  NAAM                          VARCHAR(40),
  EAN_CODE                      VARCHAR(13),
  FH_ADM_NR                     INTEGER,
  VBA_ADM_NR                    INTEGER,
  PLANTION_ADM_NR               INTEGER,
  ZICHTBAAR                     VARCHAR(1),
  CONSTRAINT PK_TRANSPORT PRIMARY KEY (NUMMER)
);

CREATE TABLE KOPERS (
  NUMMER                        INTEGER NOT NULL,
  NAAM                          VARCHAR(40),
  EAN_CODE                      VARCHAR(13),
  FH_ADM_NR                     INTEGER,
  VBA_ADM_NR                    INTEGER,
  PLANTION_ADM_NR               INTEGER,
  KOPERSNUMM                    VARCHAR(10),
  ZICHTBAAR                     VARCHAR(1),
  EMAIL_EKT                     VARCHAR(100),
  EKT_CC                        VARCHAR(100),
  EKT_VERSTUREN                 VARCHAR(1),
  EKT_VEILINGCODE               INTEGER,
  EKT_KLOKNUMMER                INTEGER,
  EKT_ZETELNUMMER               INTEGER,
  EKT_PLAATNUMMER               INTEGER,
  CONSTRAINT PK_KOPERS PRIMARY KEY (NUMMER)
);
CREATE INDEX IX_KOPERS_FH_ADM_NR ON KOPERS (FH_ADM_NR);

CREATE TABLE EINDVESTIGING (
  NUMMER                        INTEGER NOT NULL,
  OMSCHRIJVING                  VARCHAR(50),
  CONSTRAINT PK_EINDVESTIGING PRIMARY KEY (NUMMER)
);

CREATE TABLE INCOTERMS (
  NUMMER                        INTEGER NOT NULL,
  CODE                          VARCHAR(3),
  OMSCHRIJVING                  VARCHAR(100),
  CONSTRAINT PK_INCOTERMS PRIMARY KEY (NUMMER)
);

CREATE TABLE ISO_COUNTRYCODES (
  NUMMER                        INTEGER NOT NULL,
  CODE                          VARCHAR(2),
  OMSCHRIJVING                  VARCHAR(80),
  CONSTRAINT PK_ISO_COUNTRYCODES PRIMARY KEY (NUMMER)
);
CREATE INDEX IX_ISO_COUNTRYCODES_CODE ON ISO_COUNTRYCODES (CODE);

-- Delivery notes

CREATE TABLE EAB (
  NUMMER                        INTEGER NOT NULL,
  AANGEMAAKT                    TIMESTAMP,
  EMAILADRES                    VARCHAR(50),
  TEST                          VARCHAR(1),
  AFGEDRUKT                     VARCHAR(1),
  AANVOERTYPE                   VARCHAR(2),
  HANDGESCHREVEN                VARCHAR(1),
  VERZONDEN                     TIMESTAMP,
  APERAK_STATUS                 INTEGER,
  SOORT                         VARCHAR(1),
  BERICHTTYPE                   VARCHAR(3),
  VEILING                       INTEGER,
  VESTIGING                     INTEGER,
  EINDVESTIGING                 INTEGER,
  PRODUCTSOORT                  VARCHAR(1),
  AANTAL_PARTIJEN               INTEGER,
  EAB_BERICHT                   VARCHAR(1),
  EERSTE_BARCODE                VARCHAR(10),
  LAATSTE_BARCODE               VARCHAR(10),
  VEILDATUM                     TIMESTAMP,
  KWEKERNUMMER                  INTEGER,
  CONTROLEGETAL                 SMALLINT,
  BRIEVEN_OP_KAR                SMALLINT,
  ZELFKEUR                      VARCHAR(1),
  ZELFBESTELD                   VARCHAR(1),
  SCHOON                        VARCHAR(1),
  EXTERNELOCATIE                VARCHAR(1),
  VERREKENING_RELEVANT          VARCHAR(1),
  FUSTENTOTAAL                  INTEGER,
  OPSTELBLOK                    VARCHAR(3),
  EAN_KOPER                     VARCHAR(13),
  EAN_AFLEVERLOCATIE            VARCHAR(13),
  EAN_EINDLOCATIE               VARCHAR(13),
  EAN_TUSSENLOCATIE             VARCHAR(13),
  EAN_TRANSPORTEUR              VARCHAR(13),
  EAN_VERVOLGTRANSPORTEUR       VARCHAR(13),
  TRANSPORTMIDDEL               SMALLINT,
  KOPER_NUMMER                  VARCHAR(10),
  KOPER_NAAM                    VARCHAR(30),
  ORDERNUMMER                   VARCHAR(13),
  TEVERREKENEN_KARREN           INTEGER,
  TEVERREKENEN_PLATEN           INTEGER,
  IEDERE_KAR_EEN_BRIEF          VARCHAR(1),
  DC_AFREKENNUMMER              VARCHAR(6),
  DC_AFREKENNAAM                VARCHAR(30),
  BERICHT                       BLOB SUB_TYPE 1,
  AANVOERDATUM                  TIMESTAMP,
  AANTALKARREN                  INTEGER,
  AANTALPLATEN                  INTEGER,
  FUSTEN_GEVEILD                INTEGER,
  BDO                           VARCHAR(1),
  INGELEVERDEBRIEF              VARCHAR(1),
  MONSTERKAR_VOOR_KLOK          VARCHAR(1),
  SNYBLOEMEN                    VARCHAR(1),
  GP                            VARCHAR(1),
  DOCUMENT_ID                   VARCHAR(35),
  TEKST_AFLEVERLOCATIE          VARCHAR(80),
  AFLEVERLOCATIE_NUMMER         INTEGER,
  TRANSPORTMIDDEL_MONSTERKAR    INTEGER,
  INCOTERM                      VARCHAR(3),
  LOCATIE                       VARCHAR(25),
  LOCATIETYPE                   VARCHAR(1),
  LOCATIE_NADERE_AANDUIDING     VARCHAR(17),
  FISCAALVERTEGENWOORDIGER      VARCHAR(13),
  EKT                           INTEGER,
  EKT_VERSTUREN                 VARCHAR(1),
  VERZENDPOGING                 TIMESTAMP,
  WIJZIGVERSIE                  INTEGER,
  GEWIJZIGD_DOOR                VARCHAR(60),
  GEWIJZIGD_OP                  TIMESTAMP,
  CONSTRAINT PK_EAB PRIMARY KEY (NUMMER)
);
CREATE INDEX IX_EAB_DOCUMENT_ID ON EAB (DOCUMENT_ID);
CREATE INDEX IX_EAB_AANVOERDATUM ON EAB (AANVOERDATUM);
CREATE INDEX IX_EAB_AANGEMAAKT ON EAB (AANGEMAAKT);
CREATE INDEX IX_EAB_VEILDATUM ON EAB (VEILDATUM);

-- A copy of a note copies the columns VOLGNUMMER up to PRIJS_KLOK_RETOUR:
-- keep the column order.
CREATE TABLE EAB_PARTIJEN (
  NUMMER                        INTEGER NOT NULL,
  EAB                           INTEGER,
  VOLGNUMMER                    INTEGER,
  AANTAL_KARREN                 INTEGER,
  PRODUCTCODE                   VARCHAR(10),
  PRODUCTNUMMER                 INTEGER,
  OMSCHRIJVING                  VARCHAR(50),
  OMSCHRIJVING2                 VARCHAR(140),
  FUST_CODE                     VARCHAR(3),
  FUST_INHOUD                   INTEGER,
  FUST_AANTAL                   INTEGER,
  FUST_NUMMER                   INTEGER,
  AANTAL_STUKS                  INTEGER,
  SK1                           VARCHAR(3),
  SK2                           VARCHAR(3),
  SK3                           VARCHAR(3),
  SK4                           VARCHAR(3),
  SK1_WAARDE                    VARCHAR(3),
  SK2_WAARDE                    VARCHAR(3),
  SK3_WAARDE                    VARCHAR(3),
  SK4_WAARDE                    VARCHAR(3),
  KK1                           VARCHAR(3),
  KK2                           VARCHAR(3),
  POS1                          VARCHAR(3),
  POS2                          VARCHAR(3),
  POS3                          VARCHAR(3),
  SERVICECODE                   VARCHAR(4),
  INFOCODE                      VARCHAR(3),
  KWALITEIT                     VARCHAR(3),
  STUKS_PER_BOS                 INTEGER,
  OPMERKING                     VARCHAR(50),
  PRIJS                         DOUBLE PRECISION,
  ITEM                          INTEGER,
  INTERN_ORDERNUMMER            INTEGER,
  VOLGLETTER                    VARCHAR(1),
  BBORDERNUMMER                 VARCHAR(26),
  KOPERORDERNUMMER              VARCHAR(26),
  NIEUWEBRIEF                   VARCHAR(1),
  FUSTVERREKENING_VERKOPERNUMMER INTEGER,
  BELADING                      INTEGER,
  KARDEEL                       DOUBLE PRECISION,
  BARCODE_IN_GRID               VARCHAR(10),
  AANBODSID                     VARCHAR(26),
  ARTIKEL_EAN_BARCODE           VARCHAR(13),
  ARTIKELNR_KOPER               VARCHAR(13),
  ARTIKELNR_VERKOPER            VARCHAR(13),
  ARTIKELNR_EINDKLANT           VARCHAR(13),
  PLANTENPASPOORT               VARCHAR(20),
  EIGEN_PRODUCTOMSCHRIJVING     VARCHAR(35),
  PRIJS_KLOK_VOORVERKOOP        DOUBLE PRECISION,
  PRIJS_KLOK_DOORDRAAI          DOUBLE PRECISION,
  PRIJS_KLOK_RETOUR             DOUBLE PRECISION,
  FISCAALVERTEGENWOORDIGER      VARCHAR(13),
  LEVERINGSVOORWAARDEN          VARCHAR(3),
  LEVERINGSVOORWAARDENSOORT     VARCHAR(3),
  LEVERINGSVOORWAARDENLOCATIE   VARCHAR(35),
  LEVERINGSVOORWAARDENLAND      VARCHAR(3),
  CONSTRAINT PK_EAB_PARTIJEN PRIMARY KEY (NUMMER)
);
CREATE INDEX IX_EAB_PARTIJEN_EAB ON EAB_PARTIJEN (EAB);
CREATE INDEX IX_EAB_PARTIJEN_BARCODE ON EAB_PARTIJEN (BARCODE_IN_GRID);

CREATE TABLE KARREN (
  NUMMER                        INTEGER NOT NULL,
  EAB                           INTEGER,
  VOLGNUMMER                    INTEGER,
  SOORT                         VARCHAR(1),
  KARNUMMER                     INTEGER,
  AANTALPLATEN                  INTEGER,
  AANTALFUSTEN                  INTEGER,
  TEVERREKENEN                  VARCHAR(1),
  TEVERREKENEN_PLATEN           INTEGER,
  RFID                          VARCHAR(26),
  CONSTRAINT PK_KARREN PRIMARY KEY (NUMMER)
);
CREATE INDEX IX_KARREN_EAB ON KARREN (EAB);

-- Written with a positional insert: keep the column order.
CREATE TABLE BRIEVEN (
  NUMMER                        INTEGER NOT NULL,
  EAB                           INTEGER,
  BARCODE                       VARCHAR(10),
  AFGEDRUKT                     VARCHAR(1),
  AFDRUKDATUM                   TIMESTAMP,
  BRIEFSOORT                    INTEGER,
  CONSTRAINT PK_BRIEVEN PRIMARY KEY (NUMMER)
);
CREATE INDEX IX_BRIEVEN_EAB ON BRIEVEN (EAB);
CREATE INDEX IX_BRIEVEN_BARCODE ON BRIEVEN (BARCODE);

-- NUMMER is given by the database and orders the letters of one trolley.
CREATE TABLE EAB_KAR_BRIEF (
  NUMMER                        INTEGER GENERATED BY DEFAULT AS IDENTITY,
  KAR                           INTEGER,
  BRIEF                         INTEGER,
  CONSTRAINT PK_EAB_KAR_BRIEF PRIMARY KEY (NUMMER)
);
CREATE INDEX IX_EAB_KAR_BRIEF_KAR ON EAB_KAR_BRIEF (KAR);
CREATE INDEX IX_EAB_KAR_BRIEF_BRIEF ON EAB_KAR_BRIEF (BRIEF);

CREATE TABLE EAB_PARTIJ_BRIEF (
  PARTIJ                        INTEGER,
  BRIEF                         INTEGER
);
CREATE INDEX IX_EAB_PARTIJ_BRIEF_PARTIJ ON EAB_PARTIJ_BRIEF (PARTIJ);
CREATE INDEX IX_EAB_PARTIJ_BRIEF_BRIEF ON EAB_PARTIJ_BRIEF (BRIEF);

-- Sort codes of a lot from position 5 on; upserted on (PARTIJ, VOLGNUMMER).
CREATE TABLE EAB_PARTIJ_SORTEERKODEN (
  PARTIJ                        INTEGER NOT NULL,
  VOLGNUMMER                    INTEGER NOT NULL,
  SORTEERKODE                   VARCHAR(3),
  WAARDE                        VARCHAR(3),
  REGULATION_TYPE_ID            INTEGER,
  CONSTRAINT PK_EAB_PARTIJ_SORTEERKODEN PRIMARY KEY (PARTIJ, VOLGNUMMER)
);

CREATE TABLE EAB_PARTIJ_BEELDEN (
  PARTIJ                        INTEGER NOT NULL,
  VOLGNUMMER                    INTEGER NOT NULL,
  BEELDCODE                     VARCHAR(26),
  BESTAND                       VARCHAR(200),
  CONSTRAINT PK_EAB_PARTIJ_BEELDEN PRIMARY KEY (PARTIJ, VOLGNUMMER)
);
CREATE INDEX IX_EAB_PARTIJ_BEELDEN_CODE ON EAB_PARTIJ_BEELDEN (BEELDCODE);

CREATE TABLE EAB_MONSTERKAR_BEELDEN (
  EAB                           INTEGER NOT NULL,
  VOLGNUMMER                    INTEGER NOT NULL,
  BEELDCODE                     VARCHAR(26),
  CONSTRAINT PK_EAB_MONSTERKAR_BEELDEN PRIMARY KEY (EAB, VOLGNUMMER)
);

-- Stock of FloraHolland letter numbers for A4 printing
CREATE TABLE BRIEFNUMMERS (
  NUMMER                        INTEGER NOT NULL,
  BRIEFNR                       VARCHAR(11) NOT NULL,
  DATUM1                        TIMESTAMP,
  DATUM2                        TIMESTAMP,
  KWEKERNR                      VARCHAR(10),
  GEBRUIKT                      VARCHAR(1),
  EAB                           INTEGER,
  CONSTRAINT PK_BRIEFNUMMERS PRIMARY KEY (NUMMER)
);
CREATE INDEX IX_BRIEFNUMMERS_BRIEFNR ON BRIEFNUMMERS (BRIEFNR);

-- Acknowledgements

CREATE TABLE APERAK (
  NUMMER                        INTEGER NOT NULL,
  DOCUMENT_ID                   VARCHAR(35),
  DATUM                         TIMESTAMP,
  BERICHTTYPE                   VARCHAR(3),
  KWEKERNUMMER                  INTEGER,
  BRON_DOCUMENT_ID              VARCHAR(35),
  BRON_DATUM                    TIMESTAMP,
  BRON_BERICHTTYPE              VARCHAR(3),
  BRON_DOCUMENTTYPE             VARCHAR(3),
  PARTIJ                        VARCHAR(120),
  PARTIJ_VOLGLETTER             VARCHAR(6),
  EAB                           INTEGER,
  MAIL_ID                       VARCHAR(200),
  TEKST                         VARCHAR(200),
  BESTAND                       VARCHAR(255),
  STATUS                        SMALLINT,
  INHOUD                        VARCHAR(90),
  CONSTRAINT PK_APERAK PRIMARY KEY (NUMMER)
);
CREATE INDEX IX_APERAK_DOCUMENT_ID ON APERAK (DOCUMENT_ID);
CREATE INDEX IX_APERAK_MAIL_ID ON APERAK (MAIL_ID);
CREATE UNIQUE INDEX UQ_APERAK_INHOUD ON APERAK (INHOUD);

CREATE TABLE APERAK_FOUTREGELS (
  APERAK                        INTEGER NOT NULL,
  VOLGNUMMER                    INTEGER NOT NULL,
  FOUTCODE                      VARCHAR(8),
  FOUTTYPE                      SMALLINT,
  TEKST                         VARCHAR(4000),
  PARTIJREF                     VARCHAR(76),
  REFERENTIES                   VARCHAR(4000),
  CONSTRAINT PK_APERAK_FOUTREGELS PRIMARY KEY (APERAK, VOLGNUMMER)
);

-- Sale results: final (PTYVWD), corrections (PTYVWD_CORR) and interim (PVWEDI).
-- The three lot tables have the same columns, and so have their feature and
-- transaction-line tables.

CREATE TABLE PTYVWD (
  NUMMER                        INTEGER NOT NULL,
  BERICHT                       VARCHAR(35),
  BARCODE                       VARCHAR(35),
  PARTY_ID                      VARCHAR(35),
  DATUM_DAGAFSCHRIFT            TIMESTAMP,
  DATUM_AANGEMAAKT              TIMESTAMP,
  DATUM_ONTVANGEN               TIMESTAMP,
  VRIJE_TEKST                   VARCHAR(200),
  AANVOERDER                    VARCHAR(35),
  KWEKERNR                      INTEGER,
  TRANSACTIE_KWEKERNUMMER       INTEGER,
  VALUTA                        VARCHAR(3),
  DATUM_TRANSACTIE              TIMESTAMP,
  BI                            VARCHAR(35),
  BI_TEKST                      VARCHAR(70),
  KEURMEESTER                   VARCHAR(35),
  VEILING_GEMPRIJS              NUMERIC(18,4),
  VEILING_VERKOCHT              INTEGER,
  VEILING_PRIJSEENHEID          INTEGER,
  BTW                           VARCHAR(1),
  TRANSACTIE_VEILING            INTEGER,
  TRANSACTIE_KLOKNUMMER         INTEGER,
  SERVICECODE                   INTEGER,
  VERKOOPWIJZE                  VARCHAR(1),
  TRANSPORMIDDEL                INTEGER,
  PRODUCT                       INTEGER,
  FUSTCODE                      INTEGER,
  FUSTINHOUD                    INTEGER,
  AANTAL_TRANSPORTMIDDEL        INTEGER,
  AANTAL_TABLEAUS               INTEGER,
  PTYVWD_PRODUCTOMSCHRIJVING    VARCHAR(160),
  PLANTENPASPPORT               VARCHAR(35),
  AANTAL_FUSTEN                 INTEGER,
  AANTAL_STUKS                  INTEGER,
  HEFFING_BI_BEDRAG             NUMERIC(18,4),
  HEFFING_KAR_BEDRAG            NUMERIC(18,4),
  KORTING_BDO_BEDRAG            NUMERIC(18,4),
  HEFFING_PARTY_BEDRAG          NUMERIC(18,4),
  HEFFING_PROVISIE_BEDRAG       NUMERIC(18,4),
  KORTING_EAB_BEDRAG            NUMERIC(18,4),
  KORTING_BB_BEDRAG             NUMERIC(18,4),
  HEFFING_BI_PERCENTAGE         NUMERIC(18,4),
  HEFFING_KAR_PERCENTAGE        NUMERIC(18,4),
  KORTING_BDO_PERCENTAGE        NUMERIC(18,4),
  HEFFING_PARTY_PERCENTAGE      NUMERIC(18,4),
  HEFFING_PROVISIE_PERCENTAGE   NUMERIC(18,4),
  KORTING_EAB_PERCENTAGE        NUMERIC(18,4),
  KORTING_BB_PERCENTAGE         NUMERIC(18,4),
  HEFFING_BI                    VARCHAR(1),
  HEFFING_KAR                   VARCHAR(1),
  KORTING_BDO                   VARCHAR(1),
  HEFFING_PARTY                 VARCHAR(1),
  HEFFING_PROVISIE              VARCHAR(1),
  KORTING_EAB                   VARCHAR(1),
  KORTING_BB                    VARCHAR(1),
  S1                            VARCHAR(3),
  S2                            VARCHAR(3),
  S3                            VARCHAR(3),
  S4                            VARCHAR(3),
  S1_WAARDE                     VARCHAR(10),
  S2_WAARDE                     VARCHAR(10),
  S3_WAARDE                     VARCHAR(10),
  S4_WAARDE                     VARCHAR(10),
  EAB                           INTEGER,
  MAIL_ID                       VARCHAR(200),
  TOTAALBEDRAG                  NUMERIC(18,4),
  GEM_STUKSPRIJS                DOUBLE PRECISION,
  CORRECTIE                     INTEGER,
  GECORRIGEERD                  VARCHAR(1),
  INHOUD                        VARCHAR(90),
  CONSTRAINT PK_PTYVWD PRIMARY KEY (NUMMER)
);
-- The same result read again finds its row by its content (see qxScript236.qxs).
CREATE UNIQUE INDEX UQ_PTYVWD_INHOUD ON PTYVWD (INHOUD);
CREATE INDEX IX_PTYVWD_BERICHT ON PTYVWD (BERICHT);
CREATE INDEX IX_PTYVWD_EAB ON PTYVWD (EAB);
CREATE INDEX IX_PTYVWD_BARCODE ON PTYVWD (BARCODE);
CREATE INDEX IX_PTYVWD_PRODUCT ON PTYVWD (PRODUCT, DATUM_TRANSACTIE);
CREATE INDEX IX_PTYVWD_DATUM_TRANSACTIE ON PTYVWD (DATUM_TRANSACTIE);

CREATE TABLE PTYVWD_CORR (
  NUMMER                        INTEGER NOT NULL,
  BERICHT                       VARCHAR(35),
  BARCODE                       VARCHAR(35),
  PARTY_ID                      VARCHAR(35),
  DATUM_DAGAFSCHRIFT            TIMESTAMP,
  DATUM_AANGEMAAKT              TIMESTAMP,
  DATUM_ONTVANGEN               TIMESTAMP,
  VRIJE_TEKST                   VARCHAR(200),
  AANVOERDER                    VARCHAR(35),
  KWEKERNR                      INTEGER,
  TRANSACTIE_KWEKERNUMMER       INTEGER,
  VALUTA                        VARCHAR(3),
  DATUM_TRANSACTIE              TIMESTAMP,
  BI                            VARCHAR(35),
  BI_TEKST                      VARCHAR(70),
  KEURMEESTER                   VARCHAR(35),
  VEILING_GEMPRIJS              NUMERIC(18,4),
  VEILING_VERKOCHT              INTEGER,
  VEILING_PRIJSEENHEID          INTEGER,
  BTW                           VARCHAR(1),
  TRANSACTIE_VEILING            INTEGER,
  TRANSACTIE_KLOKNUMMER         INTEGER,
  SERVICECODE                   INTEGER,
  VERKOOPWIJZE                  VARCHAR(1),
  TRANSPORMIDDEL                INTEGER,
  PRODUCT                       INTEGER,
  FUSTCODE                      INTEGER,
  FUSTINHOUD                    INTEGER,
  AANTAL_TRANSPORTMIDDEL        INTEGER,
  AANTAL_TABLEAUS               INTEGER,
  PTYVWD_PRODUCTOMSCHRIJVING    VARCHAR(160),
  PLANTENPASPPORT               VARCHAR(35),
  AANTAL_FUSTEN                 INTEGER,
  AANTAL_STUKS                  INTEGER,
  HEFFING_BI_BEDRAG             NUMERIC(18,4),
  HEFFING_KAR_BEDRAG            NUMERIC(18,4),
  KORTING_BDO_BEDRAG            NUMERIC(18,4),
  HEFFING_PARTY_BEDRAG          NUMERIC(18,4),
  HEFFING_PROVISIE_BEDRAG       NUMERIC(18,4),
  KORTING_EAB_BEDRAG            NUMERIC(18,4),
  KORTING_BB_BEDRAG             NUMERIC(18,4),
  HEFFING_BI_PERCENTAGE         NUMERIC(18,4),
  HEFFING_KAR_PERCENTAGE        NUMERIC(18,4),
  KORTING_BDO_PERCENTAGE        NUMERIC(18,4),
  HEFFING_PARTY_PERCENTAGE      NUMERIC(18,4),
  HEFFING_PROVISIE_PERCENTAGE   NUMERIC(18,4),
  KORTING_EAB_PERCENTAGE        NUMERIC(18,4),
  KORTING_BB_PERCENTAGE         NUMERIC(18,4),
  HEFFING_BI                    VARCHAR(1),
  HEFFING_KAR                   VARCHAR(1),
  KORTING_BDO                   VARCHAR(1),
  HEFFING_PARTY                 VARCHAR(1),
  HEFFING_PROVISIE              VARCHAR(1),
  KORTING_EAB                   VARCHAR(1),
  KORTING_BB                    VARCHAR(1),
  S1                            VARCHAR(3),
  S2                            VARCHAR(3),
  S3                            VARCHAR(3),
  S4                            VARCHAR(3),
  S1_WAARDE                     VARCHAR(10),
  S2_WAARDE                     VARCHAR(10),
  S3_WAARDE                     VARCHAR(10),
  S4_WAARDE                     VARCHAR(10),
  EAB                           INTEGER,
  MAIL_ID                       VARCHAR(200),
  TOTAALBEDRAG                  NUMERIC(18,4),
  GEM_STUKSPRIJS                DOUBLE PRECISION,
  CORRECTIE                     INTEGER,
  GECORRIGEERD                  VARCHAR(1),
  INHOUD                        VARCHAR(90),
  CONSTRAINT PK_PTYVWD_CORR PRIMARY KEY (NUMMER)
);
-- The same result read again finds its row by its content (see qxScript236.qxs).
CREATE UNIQUE INDEX UQ_PTYVWD_CORR_INHOUD ON PTYVWD_CORR (INHOUD);
CREATE INDEX IX_PTYVWD_CORR_BERICHT ON PTYVWD_CORR (BERICHT);
CREATE INDEX IX_PTYVWD_CORR_BARCODE ON PTYVWD_CORR (BARCODE);

CREATE TABLE PVWEDI (
  NUMMER                        INTEGER NOT NULL,
  BERICHT                       VARCHAR(35),
  BARCODE                       VARCHAR(35),
  PARTY_ID                      VARCHAR(35),
  DATUM_DAGAFSCHRIFT            TIMESTAMP,
  DATUM_AANGEMAAKT              TIMESTAMP,
  DATUM_ONTVANGEN               TIMESTAMP,
  VRIJE_TEKST                   VARCHAR(200),
  AANVOERDER                    VARCHAR(35),
  KWEKERNR                      INTEGER,
  TRANSACTIE_KWEKERNUMMER       INTEGER,
  VALUTA                        VARCHAR(3),
  DATUM_TRANSACTIE              TIMESTAMP,
  BI                            VARCHAR(35),
  BI_TEKST                      VARCHAR(70),
  KEURMEESTER                   VARCHAR(35),
  VEILING_GEMPRIJS              NUMERIC(18,4),
  VEILING_VERKOCHT              INTEGER,
  VEILING_PRIJSEENHEID          INTEGER,
  BTW                           VARCHAR(1),
  TRANSACTIE_VEILING            INTEGER,
  TRANSACTIE_KLOKNUMMER         INTEGER,
  SERVICECODE                   INTEGER,
  VERKOOPWIJZE                  VARCHAR(1),
  TRANSPORMIDDEL                INTEGER,
  PRODUCT                       INTEGER,
  FUSTCODE                      INTEGER,
  FUSTINHOUD                    INTEGER,
  AANTAL_TRANSPORTMIDDEL        INTEGER,
  AANTAL_TABLEAUS               INTEGER,
  PTYVWD_PRODUCTOMSCHRIJVING    VARCHAR(160),
  PLANTENPASPPORT               VARCHAR(35),
  AANTAL_FUSTEN                 INTEGER,
  AANTAL_STUKS                  INTEGER,
  HEFFING_BI_BEDRAG             NUMERIC(18,4),
  HEFFING_KAR_BEDRAG            NUMERIC(18,4),
  KORTING_BDO_BEDRAG            NUMERIC(18,4),
  HEFFING_PARTY_BEDRAG          NUMERIC(18,4),
  HEFFING_PROVISIE_BEDRAG       NUMERIC(18,4),
  KORTING_EAB_BEDRAG            NUMERIC(18,4),
  KORTING_BB_BEDRAG             NUMERIC(18,4),
  HEFFING_BI_PERCENTAGE         NUMERIC(18,4),
  HEFFING_KAR_PERCENTAGE        NUMERIC(18,4),
  KORTING_BDO_PERCENTAGE        NUMERIC(18,4),
  HEFFING_PARTY_PERCENTAGE      NUMERIC(18,4),
  HEFFING_PROVISIE_PERCENTAGE   NUMERIC(18,4),
  KORTING_EAB_PERCENTAGE        NUMERIC(18,4),
  KORTING_BB_PERCENTAGE         NUMERIC(18,4),
  HEFFING_BI                    VARCHAR(1),
  HEFFING_KAR                   VARCHAR(1),
  KORTING_BDO                   VARCHAR(1),
  HEFFING_PARTY                 VARCHAR(1),
  HEFFING_PROVISIE              VARCHAR(1),
  KORTING_EAB                   VARCHAR(1),
  KORTING_BB                    VARCHAR(1),
  S1                            VARCHAR(3),
  S2                            VARCHAR(3),
  S3                            VARCHAR(3),
  S4                            VARCHAR(3),
  S1_WAARDE                     VARCHAR(10),
  S2_WAARDE                     VARCHAR(10),
  S3_WAARDE                     VARCHAR(10),
  S4_WAARDE                     VARCHAR(10),
  EAB                           INTEGER,
  MAIL_ID                       VARCHAR(200),
  TOTAALBEDRAG                  NUMERIC(18,4),
  GEM_STUKSPRIJS                DOUBLE PRECISION,
  CORRECTIE                     INTEGER,
  GECORRIGEERD                  VARCHAR(1),
  INHOUD                        VARCHAR(90),
  CONSTRAINT PK_PVWEDI PRIMARY KEY (NUMMER)
);
-- The same result read again finds its row by its content (see qxScript236.qxs).
CREATE UNIQUE INDEX UQ_PVWEDI_INHOUD ON PVWEDI (INHOUD);
CREATE INDEX IX_PVWEDI_BERICHT ON PVWEDI (BERICHT);

-- Features of a lot, written with a positional insert (lot, code, value).
-- A lot carries each feature code once: the key refuses a second one.
CREATE TABLE PTYVWD_KENMERKEN (
  PTYVWD                        INTEGER NOT NULL,
  KENMERK                       VARCHAR(3) NOT NULL,
  WAARDE                        VARCHAR(10),
  CONSTRAINT PK_PTYVWD_KENMERKEN PRIMARY KEY (PTYVWD, KENMERK)
);
CREATE INDEX IX_PTYVWD_KENMERKEN_KENMERK ON PTYVWD_KENMERKEN (KENMERK, WAARDE);

CREATE TABLE PTYVWD_CORR_KENMERKEN (
  PTYVWD                        INTEGER NOT NULL,
  KENMERK                       VARCHAR(3) NOT NULL,
  WAARDE                        VARCHAR(10),
  CONSTRAINT PK_PTYVWD_CORR_KENMERKEN PRIMARY KEY (PTYVWD, KENMERK)
);

CREATE TABLE PVWEDI_KENMERKEN (
  PTYVWD                        INTEGER NOT NULL,
  KENMERK                       VARCHAR(3) NOT NULL,
  WAARDE                        VARCHAR(10),
  CONSTRAINT PK_PVWEDI_KENMERKEN PRIMARY KEY (PTYVWD, KENMERK)
);

-- Transaction lines of a lot, keyed by lot and sequence number.
CREATE TABLE PTYVWD_LIN (
  PTYVWD                        INTEGER NOT NULL,
  VOLGNUMMER                    INTEGER NOT NULL,
  DATUM                         TIMESTAMP,
  VEILTIJD                      TIMESTAMP,
  PRODUCTCODE                   INTEGER,
  S1                            VARCHAR(3),
  S2                            VARCHAR(3),
  S3                            VARCHAR(3),
  S4                            VARCHAR(3),
  S1_WAARDE                     VARCHAR(10),
  S2_WAARDE                     VARCHAR(10),
  S3_WAARDE                     VARCHAR(10),
  S4_WAARDE                     VARCHAR(10),
  AANTAL                        INTEGER,
  KOPERNR                       INTEGER,
  KOPER                         VARCHAR(160),
  KOPER_AGENCY                  VARCHAR(35),
  CORRECITE_DATUM               DATE,
  CORRECTIE_TEKST               VARCHAR(200),
  PRIJS                         NUMERIC(18,4),
  PRIJS_EENHEID                 INTEGER,
  CONSTRAINT PK_PTYVWD_LIN PRIMARY KEY (PTYVWD, VOLGNUMMER)
);
CREATE INDEX IX_PTYVWD_LIN_PTYVWD ON PTYVWD_LIN (PTYVWD);
CREATE INDEX IX_PTYVWD_LIN_KOPERNR ON PTYVWD_LIN (KOPERNR);
CREATE INDEX IX_PTYVWD_LIN_DATUM ON PTYVWD_LIN (DATUM);
CREATE INDEX IX_PTYVWD_LIN_PRODUCTCODE ON PTYVWD_LIN (PRODUCTCODE);

CREATE TABLE PTYVWD_CORR_LIN (
  PTYVWD                        INTEGER NOT NULL,
  VOLGNUMMER                    INTEGER NOT NULL,
  DATUM                         TIMESTAMP,
  VEILTIJD                      TIMESTAMP,
  PRODUCTCODE                   INTEGER,
  S1                            VARCHAR(3),
  S2                            VARCHAR(3),
  S3                            VARCHAR(3),
  S4                            VARCHAR(3),
  S1_WAARDE                     VARCHAR(10),
  S2_WAARDE                     VARCHAR(10),
  S3_WAARDE                     VARCHAR(10),
  S4_WAARDE                     VARCHAR(10),
  AANTAL                        INTEGER,
  KOPERNR                       INTEGER,
  KOPER                         VARCHAR(160),
  KOPER_AGENCY                  VARCHAR(35),
  CORRECITE_DATUM               DATE,
  CORRECTIE_TEKST               VARCHAR(200),
  PRIJS                         NUMERIC(18,4),
  PRIJS_EENHEID                 INTEGER
);
CREATE INDEX IX_PTYVWD_CORR_LIN_PTYVWD ON PTYVWD_CORR_LIN (PTYVWD);

CREATE TABLE PVWEDI_LIN (
  PTYVWD                        INTEGER NOT NULL,
  VOLGNUMMER                    INTEGER NOT NULL,
  DATUM                         TIMESTAMP,
  VEILTIJD                      TIMESTAMP,
  PRODUCTCODE                   INTEGER,
  S1                            VARCHAR(3),
  S2                            VARCHAR(3),
  S3                            VARCHAR(3),
  S4                            VARCHAR(3),
  S1_WAARDE                     VARCHAR(10),
  S2_WAARDE                     VARCHAR(10),
  S3_WAARDE                     VARCHAR(10),
  S4_WAARDE                     VARCHAR(10),
  AANTAL                        INTEGER,
  KOPERNR                       INTEGER,
  KOPER                         VARCHAR(160),
  KOPER_AGENCY                  VARCHAR(35),
  CORRECITE_DATUM               DATE,
  CORRECTIE_TEKST               VARCHAR(200),
  PRIJS                         NUMERIC(18,4),
  PRIJS_EENHEID                 INTEGER
);
CREATE INDEX IX_PVWEDI_LIN_PTYVWD ON PVWEDI_LIN (PTYVWD);

-- Day statements
CREATE TABLE DAGSTAAT (
  BERICHT                       VARCHAR(35) NOT NULL,
  VOLGNUMMER                    INTEGER NOT NULL,
  DATUM                         TIMESTAMP,
  GEMPRIJS                      NUMERIC(18,4),
  AANTALVERK                    INTEGER,
  PRO_KODE                      INTEGER,
  VEILING                       INTEGER,
  INHOUD                        VARCHAR(90),
  DATUM_DAGAFSCHRIFT            TIMESTAMP,
  ONTVANGEN                     TIMESTAMP,
  CONSTRAINT PK_DAGSTAAT PRIMARY KEY (BERICHT, VOLGNUMMER)
);
-- A statement read again finds its rows by their content (see qxScript236.qxs).
CREATE UNIQUE INDEX UQ_DAGSTAAT_INHOUD ON DAGSTAAT (INHOUD);
CREATE INDEX IX_DAGSTAAT_DATUM ON DAGSTAAT (DATUM, PRO_KODE);
CREATE INDEX IX_DAGSTAAT_PRO_KODE ON DAGSTAAT (PRO_KODE);

-- Orders and order responses

-- Written in this column order.
CREATE TABLE ORDERS (
  NUMMER                        INTEGER NOT NULL,
  BERICHT_ID                    VARCHAR(35),
  TIJDSTEMPEL                   TIMESTAMP,
  BESTANDSNAAM                  VARCHAR(255),
  DOCUMENT_ID                   VARCHAR(35),
  DOCUMENT_VNR                  INTEGER,
  MAIL_RESPONSE                 VARCHAR(255),
  STATUS                        INTEGER,
  MAIL_ID                       VARCHAR(200),
  GLN_COMPANYCODE_SENDER        VARCHAR(35),
  GLN_COMPANYCODE_RECEIVER      VARCHAR(35),
  INHOUD                        VARCHAR(90),
  CONSTRAINT PK_ORDERS PRIMARY KEY (NUMMER)
);
CREATE INDEX IX_ORDERS_DOCUMENT_ID ON ORDERS (DOCUMENT_ID);
CREATE UNIQUE INDEX UQ_ORDERS_INHOUD ON ORDERS (INHOUD);
CREATE INDEX IX_ORDERS_TIJDSTEMPEL ON ORDERS (TIJDSTEMPEL);

-- ORDERS_ITEMS and its received copy ORG_ORDERS_ITEMS have the same columns
-- in the same order: the order-response check compares them by position.
CREATE TABLE ORDERS_ITEMS (
  ORDERNUMMER                   INTEGER NOT NULL,
  ITEM                          INTEGER NOT NULL,
  PRODUCTCODE                   INTEGER,
  OMSCHRIJVING                  VARCHAR(256),
  AANTAL_BESTELD                INTEGER,
  AANTAL_BESTELD_EENHEID        VARCHAR(10),
  TEKST                         VARCHAR(512),
  TEKST2                        VARCHAR(512),
  PRIJS                         DOUBLE PRECISION,
  PRIJS_SPECIFICATIE            VARCHAR(3),
  VERKOOPPRIJS                  DOUBLE PRECISION,
  KOERS                         VARCHAR(35),
  VERPAKKING                    VARCHAR(35),
  TRANSPORTMIDDEL               INTEGER,
  TM_AANTAL                     INTEGER,
  AANTAL_TABLEAUS               INTEGER,
  BELADINGSINSTRUCTIES          VARCHAR(10),
  FUSTCODE                      INTEGER,
  FUSTSOORT                     INTEGER,
  FUSTINHOUD                    INTEGER,
  FUSTINHOUD_EENHEID            INTEGER,
  RESP_STATUS                   INTEGER,
  LABEL_WAARDE                  VARCHAR(35),
  LABEL_TYPE                    VARCHAR(35),
  INTERN_VERSIENR               INTEGER,
  S1                            VARCHAR(3),
  S2                            VARCHAR(3),
  S3                            VARCHAR(3),
  S4                            VARCHAR(3),
  S1_WAARDE                     VARCHAR(3),
  S2_WAARDE                     VARCHAR(3),
  S3_WAARDE                     VARCHAR(3),
  S4_WAARDE                     VARCHAR(3),
  S1_TYPE                       INTEGER,
  S2_TYPE                       INTEGER,
  S3_TYPE                       INTEGER,
  S4_TYPE                       INTEGER,
  EAB                           INTEGER,
  PARTIJ                        INTEGER,
  BELADING                      INTEGER,
  TIJDSTEMPEL                   TIMESTAMP,
  LEVERDATUM                    TIMESTAMP,
  BETALING                      VARCHAR(70),
  MAX_KARREN                    INTEGER,
  MAIL_AFZENDER                 VARCHAR(255),
  MAX_KARREN_EENHEID            VARCHAR(10),
  STATUS                        INTEGER,
  RESPONSE_BESTAND              VARCHAR(200),
  RESPONSENUMMER                INTEGER,
  RESPONSE_VERSTUURD            CHAR(1),
  MAIL_ID                       VARCHAR(200),
  GLN_COMPANYCODE_SENDER        VARCHAR(35),
  GLN_COMPANYCODE_RECEIVER      VARCHAR(35),
  CONSTRAINT PK_ORDERS_ITEMS PRIMARY KEY (ORDERNUMMER, ITEM)
);
CREATE INDEX IX_ORDERS_ITEMS_EAB ON ORDERS_ITEMS (EAB);
CREATE INDEX IX_ORDERS_ITEMS_LEVERDATUM ON ORDERS_ITEMS (LEVERDATUM);

CREATE TABLE ORG_ORDERS_ITEMS (
  ORDERNUMMER                   INTEGER NOT NULL,
  ITEM                          INTEGER NOT NULL,
  PRODUCTCODE                   INTEGER,
  OMSCHRIJVING                  VARCHAR(256),
  AANTAL_BESTELD                INTEGER,
  AANTAL_BESTELD_EENHEID        VARCHAR(10),
  TEKST                         VARCHAR(512),
  TEKST2                        VARCHAR(512),
  PRIJS                         DOUBLE PRECISION,
  PRIJS_SPECIFICATIE            VARCHAR(3),
  VERKOOPPRIJS                  DOUBLE PRECISION,
  KOERS                         VARCHAR(35),
  VERPAKKING                    VARCHAR(35),
  TRANSPORTMIDDEL               INTEGER,
  TM_AANTAL                     INTEGER,
  AANTAL_TABLEAUS               INTEGER,
  BELADINGSINSTRUCTIES          VARCHAR(10),
  FUSTCODE                      INTEGER,
  FUSTSOORT                     INTEGER,
  FUSTINHOUD                    INTEGER,
  FUSTINHOUD_EENHEID            INTEGER,
  RESP_STATUS                   INTEGER,
  LABEL_WAARDE                  VARCHAR(35),
  LABEL_TYPE                    VARCHAR(35),
  INTERN_VERSIENR               INTEGER,
  S1                            VARCHAR(3),
  S2                            VARCHAR(3),
  S3                            VARCHAR(3),
  S4                            VARCHAR(3),
  S1_WAARDE                     VARCHAR(3),
  S2_WAARDE                     VARCHAR(3),
  S3_WAARDE                     VARCHAR(3),
  S4_WAARDE                     VARCHAR(3),
  S1_TYPE                       INTEGER,
  S2_TYPE                       INTEGER,
  S3_TYPE                       INTEGER,
  S4_TYPE                       INTEGER,
  EAB                           INTEGER,
  PARTIJ                        INTEGER,
  BELADING                      INTEGER,
  TIJDSTEMPEL                   TIMESTAMP,
  LEVERDATUM                    TIMESTAMP,
  BETALING                      VARCHAR(70),
  MAX_KARREN                    INTEGER,
  MAIL_AFZENDER                 VARCHAR(255),
  MAX_KARREN_EENHEID            VARCHAR(10),
  STATUS                        INTEGER,
  RESPONSE_BESTAND              VARCHAR(200),
  RESPONSENUMMER                INTEGER,
  RESPONSE_VERSTUURD            CHAR(1),
  MAIL_ID                       VARCHAR(200),
  GLN_COMPANYCODE_SENDER        VARCHAR(35),
  GLN_COMPANYCODE_RECEIVER      VARCHAR(35),
  CONSTRAINT PK_ORG_ORDERS_ITEMS PRIMARY KEY (ORDERNUMMER, ITEM)
);

-- Line details, each with its received copy (ORG_), except the documents.
CREATE TABLE ORDERITEM_KENMERKEN (
  ORDERNUMMER                   INTEGER NOT NULL,
  ITEM                          INTEGER NOT NULL,
  KENMERK                       VARCHAR(3) NOT NULL,
  WAARDE                        VARCHAR(3),
  CONSTRAINT PK_ORDERITEM_KENMERKEN PRIMARY KEY (ORDERNUMMER, ITEM, KENMERK)
);

CREATE TABLE ORG_ORDERITEM_KENMERKEN (
  ORDERNUMMER                   INTEGER NOT NULL,
  ITEM                          INTEGER NOT NULL,
  KENMERK                       VARCHAR(3) NOT NULL,
  WAARDE                        VARCHAR(3),
  CONSTRAINT PK_ORG_ORDERITEM_KENMERKEN PRIMARY KEY (ORDERNUMMER, ITEM, KENMERK)
);

CREATE TABLE ORDERITEM_ARTIKELNUMMERS (
  ORDERNUMMER                   INTEGER NOT NULL,
  ITEM                          INTEGER NOT NULL,
  VOLGNR                        INTEGER NOT NULL,
  ARTIKELNUMMER                 VARCHAR(35),
  ARTIKELNR_TYPE                VARCHAR(3),
  BRON                          VARCHAR(3),
  CONSTRAINT PK_ORDERITEM_ARTIKELNUMMERS PRIMARY KEY (ORDERNUMMER, ITEM, VOLGNR)
);

CREATE TABLE ORG_ORDERITEM_ARTIKELNUMMERS (
  ORDERNUMMER                   INTEGER NOT NULL,
  ITEM                          INTEGER NOT NULL,
  VOLGNR                        INTEGER NOT NULL,
  ARTIKELNUMMER                 VARCHAR(35),
  ARTIKELNR_TYPE                VARCHAR(3),
  BRON                          VARCHAR(3),
  CONSTRAINT PK_ORG_ORDERITEM_ARTIKELNUMMERS PRIMARY KEY (ORDERNUMMER, ITEM, VOLGNR)
);

CREATE TABLE ORDERITEM_NAD (
  ORDERNUMMER                   INTEGER NOT NULL,
  ORDERITEM                     INTEGER NOT NULL,
  VOLGNUMMER                    INTEGER NOT NULL,
  NAD                           INTEGER,
  NAD_TYPE                      VARCHAR(3),
  OMSCHRIJVING                  VARCHAR(35),
  HERKOMST                      VARCHAR(35),
  CONSTRAINT PK_ORDERITEM_NAD PRIMARY KEY (ORDERNUMMER, ORDERITEM, VOLGNUMMER)
);

CREATE TABLE ORG_ORDERITEM_NAD (
  ORDERNUMMER                   INTEGER NOT NULL,
  ORDERITEM                     INTEGER NOT NULL,
  VOLGNUMMER                    INTEGER NOT NULL,
  NAD                           INTEGER,
  NAD_TYPE                      VARCHAR(3),
  OMSCHRIJVING                  VARCHAR(35),
  HERKOMST                      VARCHAR(35),
  CONSTRAINT PK_ORG_ORDERITEM_NAD PRIMARY KEY (ORDERNUMMER, ORDERITEM, VOLGNUMMER)
);

-- A party can carry several references; a repeated type and value is refused.
CREATE TABLE ORDERITEM_ORDERNUMMERS (
  ORDERNUMMER                   INTEGER NOT NULL,
  ITEM                          INTEGER NOT NULL,
  NAD_VOLGNUMMER                INTEGER NOT NULL,
  REFERENTIE_TYPE               VARCHAR(3) NOT NULL,
  REFERENTIE                    VARCHAR(40) NOT NULL,
  HERKOMST                      VARCHAR(35),
  CONSTRAINT PK_ORDERITEM_ORDERNUMMERS
    PRIMARY KEY (ORDERNUMMER, ITEM, NAD_VOLGNUMMER, REFERENTIE_TYPE, REFERENTIE)
);

CREATE TABLE ORG_ORDERITEM_ORDERNUMMERS (
  ORDERNUMMER                   INTEGER NOT NULL,
  ITEM                          INTEGER NOT NULL,
  NAD_VOLGNUMMER                INTEGER NOT NULL,
  REFERENTIE_TYPE               VARCHAR(3) NOT NULL,
  REFERENTIE                    VARCHAR(40) NOT NULL,
  HERKOMST                      VARCHAR(35),
  CONSTRAINT PK_ORG_ORDERITEM_ORDERNUMMERS
    PRIMARY KEY (ORDERNUMMER, ITEM, NAD_VOLGNUMMER, REFERENTIE_TYPE, REFERENTIE)
);

CREATE TABLE ORDERITEM_NAD_CONTACT (
  ORDERNUMMER                   INTEGER NOT NULL,
  ITEM                          INTEGER NOT NULL,
  ITEM_NAD_VOLGNR               INTEGER NOT NULL,
  VOLGNR                        INTEGER NOT NULL,
  CONTACT_EAN                   VARCHAR(35),
  CONTACT_NAAM                  VARCHAR(70),
  CONTACT_TELEFOON              VARCHAR(35),
  CONTACT_FAX                   VARCHAR(35),
  CONSTRAINT PK_ORDERITEM_NAD_CONTACT PRIMARY KEY (ORDERNUMMER, ITEM, ITEM_NAD_VOLGNR, VOLGNR)
);

CREATE TABLE ORG_ORDERITEM_NAD_CONTACT (
  ORDERNUMMER                   INTEGER NOT NULL,
  ITEM                          INTEGER NOT NULL,
  ITEM_NAD_VOLGNR               INTEGER NOT NULL,
  VOLGNR                        INTEGER NOT NULL,
  CONTACT_EAN                   VARCHAR(35),
  CONTACT_NAAM                  VARCHAR(70),
  CONTACT_TELEFOON              VARCHAR(35),
  CONTACT_FAX                   VARCHAR(35),
  CONSTRAINT PK_ORG_ORDERITEM_NAD_CONTACT PRIMARY KEY (ORDERNUMMER, ITEM, ITEM_NAD_VOLGNR, VOLGNR)
);

CREATE TABLE ORDERITEM_VOORWAARDEN (
  ORDERNUMMER                   INTEGER NOT NULL,
  ITEM                          INTEGER NOT NULL,
  VOLGNUMMER                    INTEGER NOT NULL,
  KENMERK                       VARCHAR(3),
  KENMERK_WAARDE                VARCHAR(35),
  TEKST                         VARCHAR(512),
  RESPONSE                      VARCHAR(3),
  CONSTRAINT PK_ORDERITEM_VOORWAARDEN PRIMARY KEY (ORDERNUMMER, ITEM, VOLGNUMMER)
);

CREATE TABLE ORG_ORDERITEM_VOORWAARDEN (
  ORDERNUMMER                   INTEGER NOT NULL,
  ITEM                          INTEGER NOT NULL,
  VOLGNUMMER                    INTEGER NOT NULL,
  KENMERK                       VARCHAR(3),
  KENMERK_WAARDE                VARCHAR(35),
  TEKST                         VARCHAR(512),
  RESPONSE                      VARCHAR(3),
  CONSTRAINT PK_ORG_ORDERITEM_VOORWAARDEN PRIMARY KEY (ORDERNUMMER, ITEM, VOLGNUMMER)
);

CREATE TABLE ORDERITEM_DOCUMENT (
  ORDERNUMMER                   INTEGER NOT NULL,
  ITEM                          INTEGER NOT NULL,
  VOLGNUMMER                    INTEGER NOT NULL,
  DOCUMENT                      VARCHAR(3),
  RESPONSE                      INTEGER,
  CONSTRAINT PK_ORDERITEM_DOCUMENT PRIMARY KEY (ORDERNUMMER, ITEM, VOLGNUMMER)
);

-- Order-response numbers: every call hands out the next number.
CREATE SEQUENCE GEN_RESPONSENUMMER;

SET TERM ^ ;
CREATE PROCEDURE P_RESPONSENUMMER
RETURNS (NUMMER INTEGER)
AS
BEGIN
  NUMMER = NEXT VALUE FOR GEN_RESPONSENUMMER;
END^
SET TERM ; ^

-- Clock transactions (EKT) and invoicing

-- The rows of one transaction share NUMMER and are told apart by VOLGNUMMER.
CREATE TABLE EKT (
  NUMMER                        INTEGER NOT NULL,
  VOLGNUMMER                    INTEGER,
  EAB                           INTEGER,
  KOPERNUMMER                   INTEGER,
  AFLEVERLOCATIE                VARCHAR(13),
  VEILINGCODE                   INTEGER,
  VESTIGING                     INTEGER,
  BERICHTTYPE                   INTEGER,
  TRANSACTIE_ID                 VARCHAR(14),
  TRANSACTIEDATUM               TIMESTAMP,
  TRANSACTIETIJD                TIMESTAMP,
  KWEKERNUMMER                  INTEGER,
  EINDKLANT                     VARCHAR(13),
  KOPER_SUBNUMMER               VARCHAR(7),
  ORDERNUMMER_GEAGGREGEERD      VARCHAR(26),
  KARNUMMER                     VARCHAR(7),
  BRIEF_BARCODE                 VARCHAR(7),
  BRIEF_BARCODE_VOLGLETTER      VARCHAR(1),
  KOPERPLAATNUMMER              VARCHAR(7),
  T_VOLGNR_KLOK                 INTEGER,
  VEILVOLGNR                    INTEGER,
  PRODUCTCODE                   INTEGER,
  PRODUCTOMSCHRIJVING_AFWIJKEND VARCHAR(35),
  STUKS_PER_EENHEID             INTEGER,
  AANTAL_EENHEDEN               INTEGER,
  STELEN_PER_BOS                INTEGER,
  FUSTCODE                      VARCHAR(3),
  PRIJS_INKOOP                  DOUBLE PRECISION,
  PRIJS_VAN_TOEVOEGING          DOUBLE PRECISION,
  FUST_KOOP                     DOUBLE PRECISION,
  FUST_HUUR                     DOUBLE PRECISION,
  K01                           VARCHAR(3),
  K02                           VARCHAR(3),
  P01                           VARCHAR(3),
  P02                           VARCHAR(3),
  P03                           VARCHAR(3),
  SK1                           VARCHAR(3),
  SK2                           VARCHAR(3),
  SK3                           VARCHAR(3),
  SK4                           VARCHAR(3),
  S1_WAARDE                     VARCHAR(3),
  S2_WAARDE                     VARCHAR(3),
  S3_WAARDE                     VARCHAR(3),
  S4_WAARDE                     VARCHAR(3),
  KWALITEIT                     VARCHAR(3),
  PLANTENPASPOORT               VARCHAR(13),
  BARCODE_DISTRIBUTIE           VARCHAR(26),
  ZETELNUMMER                   VARCHAR(7),
  KLOKNUMMER                    VARCHAR(7),
  PLAATNUMMER                   VARCHAR(10),
  ORDERNUMMER_KOPER             VARCHAR(26),
  ORDERBEVESTIGING              VARCHAR(26),
  LAND_HERKOMST                 VARCHAR(3),
  FLEUR_PRIMEUR                 VARCHAR(3),
  BI                            VARCHAR(3),
  TOEVOEGING                    VARCHAR(3),
  SPOEDKOOP                     VARCHAR(1),
  TRANSPORTMIDDEL               INTEGER,
  LOGISTIEK_MIDDEL_TABLEAUS     INTEGER,
  AANTAL_KARREN_LOGISTIEK       INTEGER,
  AANTAL_KARREN_COMMERCIEEL     INTEGER,
  TABLEAUS_LOGISTIEK            INTEGER,
  TABLEAUS_COMMERCIEEL          INTEGER,
  MAIL_ID                       VARCHAR(200),
  EMAIL                         VARCHAR(100),
  EKT_CC                        VARCHAR(100),
  VERZONDEN                     TIMESTAMP,
  BESTAND                       VARCHAR(255),
  BERICHT                       BLOB SUB_TYPE 1,
  FACTUUR                       INTEGER,
  VERWERKT                      VARCHAR(1),
  TRANSACTIENUMMER              VARCHAR(70),
  TRANSACTIESLEUTEL             VARCHAR(120),
  CONSTRAINT UQ_EKT_NUMMER_VOLGNUMMER UNIQUE (NUMMER, VOLGNUMMER)
);
CREATE INDEX IX_EKT_EAB ON EKT (EAB);
CREATE INDEX IX_EKT_FACTUUR ON EKT (FACTUUR);
CREATE INDEX IX_EKT_TRANSACTIE_ID ON EKT (TRANSACTIE_ID);
CREATE INDEX IX_EKT_TRANSACTIEDATUM ON EKT (TRANSACTIEDATUM);
CREATE INDEX IX_EKT_TRANSACTIENUMMER ON EKT (TRANSACTIENUMMER);
CREATE UNIQUE INDEX UQ_EKT_TRANSACTIESLEUTEL ON EKT (TRANSACTIESLEUTEL);
CREATE INDEX IX_EKT_VERWERKT ON EKT (VERWERKT);

CREATE TABLE EKT_BEELDEN (
  EKT                           INTEGER,
  EKT_VOLGNR                    INTEGER,
  TRANSACTIE                    VARCHAR(14),
  VOLGNR                        INTEGER,
  BEELDID                       VARCHAR(26)
);
CREATE INDEX IX_EKT_BEELDEN_EKT ON EKT_BEELDEN (EKT);

-- TRANSACTIE of an outgoing row is EKT NUMMER * 1000 + ..., hence BIGINT.
CREATE TABLE EKT_SORTEERKODEN (
  TRANSACTIE                    BIGINT,
  VOLGNUMMER                    INTEGER,
  SORTEERKODE                   VARCHAR(3),
  SK_VOLGNUMMER                 INTEGER,
  WAARDE                        VARCHAR(3),
  EKT                           INTEGER
);
CREATE INDEX IX_EKT_SORTEERKODEN_EKT ON EKT_SORTEERKODEN (EKT);
CREATE INDEX IX_EKT_SORTEERKODEN_TRANSACTIE ON EKT_SORTEERKODEN (TRANSACTIE);

-- Growers that are invoiced; FH_NUMMER is the look-up key, one grower each.
CREATE TABLE EKT_KWEKERS (
  FH_NUMMER                     INTEGER,
  NAAM                          VARCHAR(100),
  BEDRIJFSNAAM                  VARCHAR(100),
  ADRES                         VARCHAR(100),
  PC                            VARCHAR(20),
  PLAATS                        VARCHAR(100),
  TEL                           VARCHAR(100),
  MOBIEL                        VARCHAR(100),
  EMAIL                         VARCHAR(100),
  TARIEF                        INTEGER,
  BTW_RELEVANT                  VARCHAR(1),
  CONSTRAINT UQ_EKT_KWEKERS_FH_NUMMER UNIQUE (FH_NUMMER)
);

CREATE TABLE EKT_FACTUUR (
  NUMMER                        INTEGER NOT NULL,
  FACTUURNR                     INTEGER,
  KWEKER                        INTEGER,
  FACTUURDATUM                  TIMESTAMP,
  SUBTOTAAL                     DOUBLE PRECISION,
  AANTAL_STARTEN                INTEGER,
  AANTAL_INZETTEN               INTEGER,
  TARIEF_START                  DOUBLE PRECISION,
  TARIEF_INZET                  DOUBLE PRECISION,
  TARIEF_LEGBORDEN              DOUBLE PRECISION,
  AANTAL_LEGBORDEN              INTEGER,
  TOTAAL_LEGBORDEN              DOUBLE PRECISION,
  TOTAAL_KAR_RETOUR             DOUBLE PRECISION,
  TOTAAL_OMZET                  DOUBLE PRECISION,
  TOTAAL_FUSTKOSTEN             DOUBLE PRECISION,
  BTW_TOTAAL_FUSTKOSTEN         DOUBLE PRECISION,
  BTW_BEDRAG_OMZET              DOUBLE PRECISION,
  BTW_PERC_START                DOUBLE PRECISION,
  BTW_PERC_INZET                DOUBLE PRECISION,
  BTW_PERC_LEGBORDEN            DOUBLE PRECISION,
  BTW_PERC_KARREN               DOUBLE PRECISION,
  VERWERKT                      VARCHAR(1),
  BESTAND                       VARCHAR(250),
  CONSTRAINT PK_EKT_FACTUUR PRIMARY KEY (NUMMER)
);
-- The next invoice number is the highest stored one (see qxScript235.qxs).
CREATE DESCENDING INDEX IX_EKT_FACTUUR_FACTUURNR_DESC ON EKT_FACTUUR (FACTUURNR);

-- No primary key. A transaction line ('A') names its transaction in
-- TRANSACTIE, and a transaction is on at most one invoice; other lines ('O')
-- hold the item number there.
CREATE TABLE EKT_FACTUURREGELS (
  FACTUUR                       INTEGER NOT NULL,
  VOLGNUMMER                    INTEGER NOT NULL,
  SOORT                         VARCHAR(1),
  TRANSACTIE                    INTEGER,
  DATUM                         TIMESTAMP,
  VEILINGCODE                   INTEGER,
  VEILING                       VARCHAR(3),
  PRODUCTCODE                   INTEGER,
  OMSCHRIJVING                  VARCHAR(250),
  AANTALFUSTEN                  INTEGER,
  FUSTINHOUD                    INTEGER,
  FUSTCODE                      VARCHAR(3),
  PRIJS                         DOUBLE PRECISION,
  MARGE                         INTEGER,
  TOTAAL                        DOUBLE PRECISION,
  BTW                           VARCHAR(1),
  BTW_PERCENTAGE_OMZET          DOUBLE PRECISION,
  STARTTARIEF                   DOUBLE PRECISION,
  PER_DRUK                      DOUBLE PRECISION,
  KARREN_RETOUR                 DOUBLE PRECISION,
  TABLEAUS_COMMERCIEEL          INTEGER,
  TABLEAUS_LOGISTIEK            INTEGER,
  LOGISTIEK_MIDDEL_TABLEAUS     INTEGER,
  FUST_KOOP                     DOUBLE PRECISION,
  FUST_HUUR                     DOUBLE PRECISION,
  S1                            VARCHAR(3),
  S2                            VARCHAR(3),
  S3                            VARCHAR(3),
  S4                            VARCHAR(3),
  SK1                           VARCHAR(3),
  SK2                           VARCHAR(3),
  SK3                           VARCHAR(3),
  SK4                           VARCHAR(3)
);
CREATE INDEX IX_EKT_FACTUURREGELS_FACTUUR ON EKT_FACTUURREGELS (FACTUUR, VOLGNUMMER);
CREATE INDEX IX_EKT_FACTUURREGELS_TRANS ON EKT_FACTUURREGELS (TRANSACTIE);
CREATE UNIQUE INDEX UQ_EKT_FACTUURREGELS_TRANSACTIE ON EKT_FACTUURREGELS
  COMPUTED BY (IIF(SOORT = 'A' AND TRANSACTIE > 0, TRANSACTIE, NULL));

CREATE TABLE FACTUURITEMS (
  NUMMER                        INTEGER NOT NULL,
  VOLGNUMMER                    INTEGER NOT NULL,
  CODE                          VARCHAR(20),
  OMSCHRIJVING                  VARCHAR(250),
  PRIJS                         DOUBLE PRECISION,
  BTW                           INTEGER,
  VERPLICHT                     VARCHAR(1),
  CONSTRAINT PK_FACTUURITEMS PRIMARY KEY (NUMMER)
);

CREATE TABLE TARIEVEN_FACTURATIE (
  NUMMER                        INTEGER NOT NULL,
  OMSCHRIJVING                  VARCHAR(100),
  STARTTARIEF                   DOUBLE PRECISION,
  PER_DRUK                      DOUBLE PRECISION,
  LEGBORDEN                     DOUBLE PRECISION,
  PLATEN                        DOUBLE PRECISION,
  KAR                           DOUBLE PRECISION,
  TRANSPORT                     DOUBLE PRECISION,
  CC                            DOUBLE PRECISION,
  CONSTRAINT PK_TARIEVEN_FACTURATIE PRIMARY KEY (NUMMER)
);

CREATE TABLE BTW (
  NUMMER                        INTEGER NOT NULL,
  KODE                          VARCHAR(2) NOT NULL,
  OMSCHRIJVING                  VARCHAR(20),
  PERCENTAGE                    DOUBLE PRECISION,
  CONSTRAINT PK_BTW PRIMARY KEY (NUMMER)
);

-- Exactly one row: the VAT rate (BTW.NUMMER) of each kind of amount.
CREATE TABLE BTWTARIEVEN (
  N                             INTEGER NOT NULL,
  OMZET                         INTEGER,
  STARTTARIEF                   INTEGER,
  INZET                         INTEGER,
  LEGBORD                       INTEGER,
  FUST                          INTEGER,
  KAR                           INTEGER,
  DEFAULT_OVERIGE               INTEGER,
  BLOEMEN                       INTEGER,
  PLANTEN                       INTEGER,
  KERAMIEK                      INTEGER,
  CONSTRAINT PK_BTWTARIEVEN PRIMARY KEY (N)
);

CREATE TABLE BTW_PRODUCT (
  PRODUCTCODE                   INTEGER NOT NULL,
  BTW_TARIEF                    INTEGER NOT NULL,
  CONSTRAINT PK_BTW_PRODUCT PRIMARY KEY (PRODUCTCODE)
);

-- Image bank

CREATE TABLE BEELDBANK_ACCOUNTS (
  NUMMER                        INTEGER NOT NULL,
  OMSCHRIJVING                  VARCHAR(30),
  BEELDBANK                     CHAR(1),
  EAN                           VARCHAR(13),
  LOGIN                         VARCHAR(20),
  WACHTWOORD                    VARCHAR(200),
  CONSTRAINT PK_BEELDBANK_ACCOUNTS PRIMARY KEY (NUMMER)
);

CREATE TABLE BEELDEN (
  NUMMER                        INTEGER NOT NULL,
  BEELDID                       CHAR(26) NOT NULL,
  BESTAND                       VARCHAR(200),
  BESCHRIJVING                  VARCHAR(200),
  PRODUCTCODE                   VARCHAR(7),
  TIJDSTEMPEL                   TIMESTAMP,
  SOORT                         CHAR(1),
  S1                            VARCHAR(3),
  S2                            VARCHAR(3),
  S3                            VARCHAR(3),
  S4                            VARCHAR(3),
  K1                            VARCHAR(3),
  K2                            VARCHAR(3),
  K3                            VARCHAR(3),
  K4                            VARCHAR(3),
  UPLOADED                      TIMESTAMP,
  HERGEBRUIKEN                  CHAR(1),
  GELDIG_VANAF                  TIMESTAMP,
  GELDIG_TOTENMET               TIMESTAMP,
  STATUS                        INTEGER,
  FOTOTYPE                      INTEGER,
  BEELDBANK                     VARCHAR(1),
  ACCOUNT                       INTEGER,
  GUID                          VARCHAR(36),
  CONSTRAINT PK_BEELDEN PRIMARY KEY (NUMMER)
);
CREATE INDEX IX_BEELDEN_BEELDID ON BEELDEN (BEELDID);
CREATE INDEX IX_BEELDEN_PRODUCTCODE ON BEELDEN (PRODUCTCODE);

-- Received mail
-- A mail of several attachments of which not every one is stored yet: the
-- attachments (numbers from 1, "1,3") that are. The mail stays on the server
-- while its row exists.
CREATE TABLE MAIL_ONVOLLEDIG (
  MAIL_ID                       VARCHAR(200) NOT NULL,
  OPGESLAGEN_DELEN              VARCHAR(400),
  CONSTRAINT PK_MAIL_ONVOLLEDIG PRIMARY KEY (MAIL_ID)
);

-- Keys: one sequence per table with a NUMMER key, so that workstations sharing
-- a server never draw the same number (TDM::NextNumber).
CREATE SEQUENCE GEN_ALGINST_NUMMER;
CREATE SEQUENCE GEN_NAW_NUMMER;
CREATE SEQUENCE GEN_FLORIDAY_WAREHOUSES_NUMMER;
CREATE SEQUENCE GEN_PRODUKT_NUMMER;
CREATE SEQUENCE GEN_FUSTEN_NUMMER;
CREATE SEQUENCE GEN_OPSTELBLOK_NUMMER;
CREATE SEQUENCE GEN_FD_BELADING_NUMMER;
CREATE SEQUENCE GEN_FUSTENBELADING_NUMMER;
CREATE SEQUENCE GEN_BELADINGSDICHTHEID_NUMMER;
CREATE SEQUENCE GEN_KEURKODE_NUMMER;
CREATE SEQUENCE GEN_KWALITEITSKODE_NUMMER;
CREATE SEQUENCE GEN_LOCATIES_NUMMER;
CREATE SEQUENCE GEN_TRANSPORT_NUMMER;
CREATE SEQUENCE GEN_KOPERS_NUMMER;
CREATE SEQUENCE GEN_EINDVESTIGING_NUMMER;
CREATE SEQUENCE GEN_INCOTERMS_NUMMER;
CREATE SEQUENCE GEN_ISO_COUNTRYCODES_NUMMER;
CREATE SEQUENCE GEN_EAB_NUMMER;
CREATE SEQUENCE GEN_EAB_PARTIJEN_NUMMER;
CREATE SEQUENCE GEN_KARREN_NUMMER;
CREATE SEQUENCE GEN_BRIEVEN_NUMMER;
CREATE SEQUENCE GEN_BRIEFNUMMERS_NUMMER;
CREATE SEQUENCE GEN_APERAK_NUMMER;
CREATE SEQUENCE GEN_PTYVWD_NUMMER;
CREATE SEQUENCE GEN_PTYVWD_CORR_NUMMER;
CREATE SEQUENCE GEN_PVWEDI_NUMMER;
CREATE SEQUENCE GEN_ORDERS_NUMMER;
CREATE SEQUENCE GEN_EKT_NUMMER;
CREATE SEQUENCE GEN_EKT_FACTUUR_NUMMER;
CREATE SEQUENCE GEN_FACTUURITEMS_NUMMER;
CREATE SEQUENCE GEN_TARIEVEN_FACTURATIE_NUMMER;
CREATE SEQUENCE GEN_BTW_NUMMER;
CREATE SEQUENCE GEN_BEELDBANK_ACCOUNTS_NUMMER;
CREATE SEQUENCE GEN_BEELDEN_NUMMER;

-- Highest record numbers, read by every new key (see qxScript223.qxs).
CREATE DESCENDING INDEX IX_APERAK_NUMMER_DESC ON APERAK (NUMMER);
CREATE DESCENDING INDEX IX_BEELDEN_NUMMER_DESC ON BEELDEN (NUMMER);
CREATE DESCENDING INDEX IX_BRIEFNUMMERS_NUMMER_DESC ON BRIEFNUMMERS (NUMMER);
CREATE DESCENDING INDEX IX_BRIEVEN_NUMMER_DESC ON BRIEVEN (NUMMER);
CREATE DESCENDING INDEX IX_EAB_NUMMER_DESC ON EAB (NUMMER);
CREATE DESCENDING INDEX IX_EAB_PARTIJEN_NUMMER_DESC ON EAB_PARTIJEN (NUMMER);
CREATE DESCENDING INDEX IX_EKT_NUMMER_DESC ON EKT (NUMMER);
CREATE DESCENDING INDEX IX_EKT_FACTUUR_NUMMER_DESC ON EKT_FACTUUR (NUMMER);
CREATE DESCENDING INDEX IX_FACTUURITEMS_NUMMER_DESC ON FACTUURITEMS (NUMMER);
CREATE DESCENDING INDEX IX_KARREN_NUMMER_DESC ON KARREN (NUMMER);
CREATE DESCENDING INDEX IX_ORDERS_NUMMER_DESC ON ORDERS (NUMMER);
CREATE DESCENDING INDEX IX_PTYVWD_NUMMER_DESC ON PTYVWD (NUMMER);
CREATE DESCENDING INDEX IX_PTYVWD_CORR_NUMMER_DESC ON PTYVWD_CORR (NUMMER);
CREATE DESCENDING INDEX IX_PVWEDI_NUMMER_DESC ON PVWEDI (NUMMER);

-- Rows of a new database

-- The settings row; the program fills its other defaults after the first save.
-- No FloraHolland site is used until the grower ticks it in the settings.
INSERT INTO ALGINST (NUMMER, VERSIENUMM, EMAIL_CC, A4_BUFFER, FH_LAYOUT,
                     BEELDBANK_FH, BEELDBANK_PLANTION,
                     VES_BW, VES_EEL, VES_NW, VES_RBG, VES_RM)
  VALUES (1, '242', 'N', 500, 0, 1, 2, 'N', 'N', 'N', 'N', 'N');

-- The two standard image-bank accounts, as the account reset makes them.
INSERT INTO BEELDBANK_ACCOUNTS (NUMMER, OMSCHRIJVING, BEELDBANK, EAN, LOGIN, WACHTWOORD)
  VALUES (1, 'FloraHolland', 'F', NULL, NULL, NULL);
INSERT INTO BEELDBANK_ACCOUNTS (NUMMER, OMSCHRIJVING, BEELDBANK, EAN, LOGIN, WACHTWOORD)
  VALUES (2, 'Plantion', 'P', NULL, NULL, NULL);

-- The one row of VAT assignments; its rates are chosen in the VAT settings.
INSERT INTO BTWTARIEVEN (N) VALUES (1);

COMMIT;
