/*
 * Exercises fillSampleHotel, which fills an empty hotel database with floors, rooms, members,
 * stays, settlements, bookings and shift handovers as seen at one fixed moment. Each test fills
 * either the fixture's database or a FreshDatabase of the same parameter, then checks with SQL
 * counts that the generated rows keep the program's own rules. These rules cover room states
 * matching open documents, archived stays matching their settlements, handovers chaining, member
 * totals adding up and numbering continuing. The free helpers count, number and column wrap
 * readValue and SqlQuery and record a non-fatal failure with the SQL text. The last tests cover
 * refusals and a full rollback after a failure.
 */
#include "sample/SampleHotel.h"

#include "data/Database.h"
#include "data/Formats.h"
#include "data/Numbering.h"
#include "data/Passwords.h"
#include "data/Schema.h"
#include "data/SqlQuery.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QSqlRecord>
#include <QStringList>
#include <cmath>

namespace hotel::test {
namespace {

// The fixed moment the sample hotel is seen at. The May 2024 document numbers and the two
// handovers already done today both follow from it.
const QDateTime kNow(QDate(2024, 5, 20), QTime(15, 30, 0));

// Sets only size, history and time, so every other option, including the seed, keeps its default.
SampleOptions hotelOf(int floors, int roomsPerFloor, int historyDays, const QDateTime &now = kNow)
{
    SampleOptions o;
    o.floors = floors;
    o.roomsPerFloor = roomsPerFloor;
    o.historyDays = historyDays;
    o.now = now;
    return o;
}

// On a failed read this records the error and the SQL and then returns 0 from the empty value.
qint64 count(Database &db, const QString &sql, const Params &params = {})
{
    const Read<QVariant> r = readValue(db, sql, params);
    EXPECT_FALSE(r.failed()) << r.detail.toStdString() << " in " << sql.toStdString();
    return r.value.toLongLong();
}

double number(Database &db, const QString &sql, const Params &params = {})
{
    const Read<QVariant> r = readValue(db, sql, params);
    EXPECT_FALSE(r.failed()) << r.detail.toStdString() << " in " << sql.toStdString();
    return r.value.toDouble();
}

// Returns each row as its fields joined by '|', so whole result sets can be compared as lists.
QStringList column(Database &db, const QString &sql)
{
    QStringList out;
    SqlQuery q(db, sql);
    EXPECT_TRUE(q.exec()) << q.error().toStdString();
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.text(i);
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

// Index names come from sqlite_master or from pg_indexes in the current schema. They are
// lowercased because PostgreSQL folds unquoted names to lower case.
QSet<QString> indexNames(Database &db, const QString &table)
{
    const QString sql = db.isSqlite()
        ? QStringLiteral("select lower(name) from sqlite_master where type = 'index' and lower(tbl_name) = lower(:t)")
        : QStringLiteral("select lower(indexname) from pg_indexes where schemaname = current_schema() and tablename = lower(:t)");
    QSet<QString> names;
    SqlQuery q(db, sql);
    q.bind(QStringLiteral(":t"), table);
    EXPECT_TRUE(q.exec()) << q.error().toStdString();
    while (q.next())
        names << q.text(0);
    return names;
}

// Every index the schema declares for the table is there.
void expectDeclaredIndexes(Database &db, const char *table)
{
    const QSet<QString> have = indexNames(db, QString::fromLatin1(table));
    for (const Index &ix : findTable(QString::fromLatin1(table))->indexes)
        EXPECT_TRUE(have.contains(ix.name.toLower())) << table << " lacks " << ix.name.toStdString();
}

class SampleHotelTest : public DbTest {
protected:
    // The message and the summary are copied out even when filling fails, so tests can inspect a
    // failed run's summary.
    bool fill(const SampleOptions &o, QString *error = nullptr, SampleSummary *summary = nullptr)
    {
        const Read<SampleSummary> filled = fillSampleHotel(db(), o);
        if (error)
            *error = filled.message;
        if (summary)
            *summary = filled.value;
        return filled.found();
    }
    // These shadow the free helpers and bind them to the fixture's database.
    qint64 count(const QString &sql, const Params &params = {}) { return test::count(db(), sql, params); }
    double number(const QString &sql, const Params &params = {}) { return test::number(db(), sql, params); }
};

TEST_P(SampleHotelTest, FirstFloorShowsEveryRoomStateWithItsDocuments)
{
    QStringList steps;
    SampleOptions o = hotelOf(2, 8, 10);
    // Collects every progress text so the test can find the history step.
    o.progress = [&steps](const QString &step) { steps << step; };
    QString error;
    ASSERT_TRUE(fill(o, &error)) << error.toStdString();
    EXPECT_TRUE(checkSchema(db()).isEmpty()) << checkSchema(db()).join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(steps.filter(QStringLiteral("历史营业 2024年05月")).isEmpty()) << steps.join(QLatin1Char('\n')).toStdString();

    // The first six rooms on floor 01 show room states 0 to 5 in order, one room per state.
    EXPECT_EQ(column(db(), QStringLiteral("select F_KFcode, F_status from t_KFinfo where F_LCcode = '01' order by F_KFcode limit 6")),
              QStringList({QStringLiteral("101|0"), QStringLiteral("102|1"), QStringLiteral("103|2"), QStringLiteral("104|3"),
                           QStringLiteral("105|4"), QStringLiteral("106|5")}));

    // Occupied rooms and in-house stays match one to one; the same for reserved rooms and pending bookings.
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_KFinfo k where (k.F_status = 2) <> "
                                   "((select count(*) from t_RuZhuD r where r.F_KFcode = k.F_KFcode and r.F_status = 0) = 1)")),
              0);
    // Equal totals also rule out in-house stays whose room is missing from t_KFinfo.
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_RuZhuD where F_status = 0")),
              count(QStringLiteral("select count(*) from t_KFinfo where F_status = 2")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_KFinfo k where (k.F_status = 1) <> "
                                   "((select count(*) from t_YuDingD y where y.F_KFcode = k.F_KFcode and y.F_status = 1) = 1)")),
              0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_YuDingD where F_status = 1")),
              count(QStringLiteral("select count(*) from t_KFinfo where F_status = 1")));
    // Occupied rooms also appear above the first floor.
    EXPECT_GT(count(QStringLiteral("select count(*) from t_KFinfo where F_status = 2 and F_LCcode <> '01'")), 0);

    // The occupied room carries charge lines; the checked-out one was settled today and moved to the archive.
    EXPECT_GE(count(QStringLiteral("select count(*) from t_RuZhuDetail d, t_RuZhuD r where d.F_RZcode = r.F_RZcode "
                                   "and r.F_KFcode = '103' and r.F_status = 0 and d.F_date <= '2024-05-20 15:30:00'")),
              1);
    // Room 104 is the one checked out: settled today between midnight and 15:30, with its stay
    // already archived.
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_jieZ j, t_RuZhuDold o where j.F_RZcode = o.F_RZcode "
                                   "and j.F_KFcode = '104' and j.F_JZdate >= '2024-05-20' and j.F_JZdate <= '2024-05-20 15:30:00'")),
              1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_RuZhuD where F_KFcode in ('101','102','104','105','106') and F_status = 0")), 0);

    // Nothing happens after the moment the hotel is seen at.
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_RuZhuD where F_RZtime > '2024-05-20 15:30:00'")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_jieZ where F_JZdate > '2024-05-20 15:30:00'")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from JiaoBanR where F_toDate > '2024-05-20 15:30:00'")), 0);

    // A filled SQLite database is left in WAL journal mode.
    if (isSqlite()) {
        EXPECT_EQ(readValue(db(), QStringLiteral("PRAGMA journal_mode")).value.toString().toLower(), QStringLiteral("wal"));
    }
}

TEST_P(SampleHotelTest, SettledStaysAreWrittenAsCheckoutLeavesThem)
{
    SampleSummary summary;
    QString error;
    ASSERT_TRUE(fill(hotelOf(2, 8, 60), &error, &summary)) << error.toStdString();
    ASSERT_GT(summary.settledStays, 0);
    ASSERT_GT(summary.accountStays, 0);
    // The archive tables keep every declared index after filling.
    for (const char *table : {"t_RuZhuDold", "t_RuZhuDetailold", "t_jieZ", "t_YuDingDold"})
        expectDeclaredIndexes(db(), table);

    // Paid: in the archive with status 1/1, one settlement row under the same numbers, lines archived along.
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_RuZhuDold where F_status <> 1 or F_JZstatus <> 1")), 0);
    // Each archived stay has exactly one settlement row with the same stay number, the same
    // settlement number and the same amount due.
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_RuZhuDold o where (select count(*) from t_jieZ j "
                                   "where j.F_RZcode = o.F_RZcode and j.F_JZcode = o.F_JZcode and j.F_YSprice = o.F_YSprice) <> 1")),
              0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_jieZ")), summary.settledStays);
    // The other-charges total equals the sum of the archived charge lines within half a cent; a
    // stay without lines must show 0.
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_RuZhuDold o where abs(o.F_JQTprice - coalesce((select sum(d.F_totalPrice) "
                                   "from t_RuZhuDetailold d where d.F_RZcode = o.F_RZcode), 0)) > 0.005")),
              0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_RuZhuDetailold d where not exists "
                                   "(select 1 from t_RuZhuDold o where o.F_RZcode = d.F_RZcode)")),
              0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_RuZhuDetail d where not exists "
                                   "(select 1 from t_RuZhuD r where r.F_RZcode = d.F_RZcode)")),
              0);
    EXPECT_GT(count(QStringLiteral("select count(*) from t_RuZhuDetailold where F_flag = 1")), 0);

    // Charged to account: stays live with status 1/2, a member's bill, no settlement row, no payment.
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_RuZhuD where not ((F_status = 0 and F_JZcode = '') "
                                   "or (F_status = 1 and F_JZstatus = 2 and F_IFhuiY = 1 and F_SKtype = '' and F_JZcode <> ''))")),
              0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_RuZhuD r, t_jieZ j where j.F_RZcode = r.F_RZcode")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_RuZhuD where F_status = 1")), summary.accountStays);

    // The bill adds up as the checkout window computes it.
    for (const char *table : {"t_RuZhuDold", "t_RuZhuD"}) {
        // For example, a rate of 200 plus 50 extra with F_SZnum 2 gives 500. Adding 30 of other
        // charges gives a total of 530, and taking off a 30 discount and a 100 deposit leaves 400
        // due.
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where F_status = 1 and ("
                                       "abs(F_JKFprice - (F_RZprice + F_jiaCprice) * F_SZnum) > 0.005 "
                                       "or abs(F_XFtotal - F_JKFprice - F_JQTprice) > 0.005 "
                                       "or abs(F_YSprice - (F_XFtotal - F_MLprice - F_YJKprice)) > 0.005)")
                            .arg(QString::fromLatin1(table))),
                  0)
            << table;
    }
    // A stay that came from a booking has that booking archived as checked in.
    EXPECT_GT(count(QStringLiteral("select count(*) from t_RuZhuDold where F_YDcode <> ''")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_RuZhuDold o where o.F_YDcode <> '' and not exists "
                                   "(select 1 from t_YuDingDold y where y.F_YDcode = o.F_YDcode and y.F_status = 2)")),
              0);
}

TEST_P(SampleHotelTest, HandoversChainAndTheirIncomeFollowsTheHandoverRule)
{
    ASSERT_TRUE(fill(hotelOf(2, 8, 10)));
    const QStringList rows = column(db(),
                                    QStringLiteral("select F_fromDate, F_toDate, F_beginPrice, F_enterPrice, F_SJprice, "
                                                   "F_BCprice, F_endPrice from JiaoBanR order by F_ID"));
    // Ten history days times three shifts gives 30, plus the two shifts that ended before 15:30
    // today, for 32 in all.
    EXPECT_EQ(rows.size(), 3 * 10 + 2); // three shifts a day, and today's two before 15:30
    // The first handover must start at this fixed instant with zero cash. Each later one must
    // start where the previous one ended and open with its closing cash.
    QString previousEnd = QStringLiteral("2000-01-01 00:00:01");
    double previousCash = 0;
    for (const QString &row : rows) {
        const QStringList f = row.split(QLatin1Char('|'));
        const QString from = f[0], to = f[1];
        const double begin = f[2].toDouble(), income = f[3].toDouble(), paidIn = f[4].toDouble(), added = f[5].toDouble(),
                     end = f[6].toDouble();
        EXPECT_EQ(from, previousEnd);
        EXPECT_DOUBLE_EQ(begin, previousCash);
        const Params period = {{QStringLiteral(":f"), from}, {QStringLiteral(":t"), to}};
        // Income is the deposits of stays checked in within the period, both live and archived,
        // plus the amounts due settled within it. Both ends of the period are inclusive.
        const double expected =
            number(QStringLiteral("select coalesce(sum(F_YJKprice),0) from t_RuZhuD where F_RZtime >= :f and F_RZtime <= :t"), period)
            + number(QStringLiteral("select coalesce(sum(F_YJKprice),0) from t_RuZhuDold where F_RZtime >= :f and F_RZtime <= :t"), period)
            + number(QStringLiteral("select coalesce(sum(F_YSprice),0) from t_jieZ where F_JZdate >= :f and F_JZdate <= :t"), period);
        EXPECT_NEAR(income, expected, 0.005) << to.toStdString();
        // Closing cash equals opening cash plus income, minus the amount paid in, plus the amount
        // added.
        EXPECT_NEAR(end, begin + income - paidIn + added, 0.005);
        previousEnd = to;
        previousCash = end;
    }
}

TEST_P(SampleHotelTest, MemberTotalsEqualTheirSettlementsAndCardsKeepOnlyHashes)
{
    ASSERT_TRUE(fill(hotelOf(2, 8, 60)));
    EXPECT_GT(count(QStringLiteral("select count(*) from t_jieZ where F_HyCode <> ''")), 0);
    // For each member, the rise in spending equals the sum of total minus discount over their
    // settled stays. The rise in points equals the sum of points added by those settlements.
    EXPECT_EQ(
        count(QStringLiteral(
            "select count(*) from t_member m where "
            "abs(m.F_hyXF - m.F_beginXF - coalesce((select sum(s.F_XFtotal - s.F_MLprice) from t_jieZ j "
            "join t_RuZhuDold s on s.F_RZcode = j.F_RZcode where j.F_HyCode = m.F_hycode), 0)) > 0.005 "
            "or abs(m.F_hyJF - m.F_beginJF - coalesce((select sum(j.F_AddJF) from t_jieZ j where j.F_HyCode = m.F_hycode), 0)) > 0.005")),
        0);
    // A bill charged to account leaves the member's totals alone.
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_RuZhuD r where r.F_status = 1 and not exists "
                                   "(select 1 from t_member m where m.F_hycode = r.F_HYcode and m.F_useFlag = 0)")),
              0);

    EXPECT_EQ(column(db(), QStringLiteral("select distinct F_IFnew from t_member order by F_IFnew")),
              QStringList({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    SqlQuery q(db(), QStringLiteral("select F_IFnew, F_PSword, F_HYstatus from t_member"));
    ASSERT_TRUE(q.exec());
    int hashed = 0;
    while (q.next()) {
        const int kind = q.integer(0);
        const QString stored = q.text(1);
        EXPECT_TRUE(q.text(2) == QStringLiteral("可  用") || q.text(2) == QStringLiteral("不可用"));
        // Members of kind 1 and 2 store an argon2id hash that verifies "888888"; the other kinds
        // store an empty value.
        if (kind == 1 || kind == 2) {
            EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$"))) << stored.toStdString();
            EXPECT_TRUE(verifyPassword(stored, QStringLiteral("888888")));
            ++hashed;
        } else {
            EXPECT_TRUE(stored.isEmpty());
        }
    }
    EXPECT_GT(hashed, 0);
}

// The highest serial stored for a month, read numerically across every table that holds such numbers.
qint64 highestSerial(Database &db, DocKind kind, const QString &head)
{
    struct Source {
        const char *table;
        const char *column;
    };
    // Settlement numbers also appear on live and archived stays, so that kind reads three columns.
    std::vector<Source> sources;
    switch (kind) {
    case DocKind::Stay: sources = {{"t_RuZhuD", "F_RZcode"}, {"t_RuZhuDold", "F_RZcode"}}; break;
    case DocKind::Reservation: sources = {{"t_YuDingD", "F_YDcode"}, {"t_YuDingDold", "F_YDcode"}}; break;
    case DocKind::Settlement: sources = {{"t_jieZ", "F_JZcode"}, {"t_RuZhuD", "F_JZcode"}, {"t_RuZhuDold", "F_JZcode"}}; break;
    }
    qint64 highest = 0;
    for (const Source &s : sources) {
        // Table and column names come only from the fixed list above, while the prefix is bound as
        // a parameter.
        SqlQuery q(db, QStringLiteral("select %2 from %1 where %2 like :p").arg(QString::fromLatin1(s.table), QString::fromLatin1(s.column)));
        q.bind(QStringLiteral(":p"), head + QLatin1Char('%'));
        EXPECT_TRUE(q.exec());
        while (q.next())
            highest = std::max(highest, q.text(0).mid(head.size()).toLongLong());
    }
    return highest;
}

TEST_P(SampleHotelTest, NumberingContinuesAfterTheGeneratedDocuments)
{
    ASSERT_TRUE(fill(hotelOf(2, 8, 40)));
    const QDate today = kNow.date();
    for (DocKind kind : {DocKind::Stay, DocKind::Reservation, DocKind::Settlement}) {
        const QString head = docPrefix(kind) + QStringLiteral("202405");
        const qint64 highest = highestSerial(db(), kind, head);
        ASSERT_GT(highest, 0) << head.toStdString();
        // The serial is padded to three digits, so a highest serial of 41 gives head + "042". Peek
        // and claim must both return that number.
        const QString expected = head + QStringLiteral("%1").arg(highest + 1, 3, 10, QLatin1Char('0'));
        const Read<QString> peeked = peekDocumentNumber(db(), kind, today);
        EXPECT_EQ(peeked.value, expected) << peeked.detail.toStdString();
        Transaction tx(db());
        const Read<QString> claimed = claimDocumentNumber(db(), kind, today);
        EXPECT_EQ(claimed.value, expected) << claimed.detail.toStdString();
        // Rolling back leaves the counter untouched, so the next kind starts from the filled
        // state.
        tx.rollback();
    }
    // Every month's counter holds the highest serial of that month, earlier months included.
    const QStringList counters = column(db(), QStringLiteral("select F_key, F_last from doc_counter"));
    // Forty days before May 20 reach back into April, so each of the three kinds has a counter for
    // both months.
    EXPECT_GE(counters.size(), 6); // three kinds over April and May
    for (const QString &row : counters) {
        const QString key = row.section(QLatin1Char('|'), 0, 0);
        // Any key that starts neither with RZ nor with YD is treated as a settlement counter.
        const DocKind kind = key.startsWith(QStringLiteral("RZ")) ? DocKind::Stay
            : key.startsWith(QStringLiteral("YD"))                ? DocKind::Reservation
                                                                  : DocKind::Settlement;
        EXPECT_EQ(row.section(QLatin1Char('|'), 1).toLongLong(), highestSerial(db(), kind, key)) << key.toStdString();
    }
}

TEST_P(SampleHotelTest, BusyMonthSerialsGoPastNineHundredNinetyNine)
{
    // 150 rooms over 35 days up to May 31 20:00 yield more than 999 stays numbered in May.
    ASSERT_TRUE(fill(hotelOf(5, 30, 35, QDateTime(QDate(2024, 5, 31), QTime(20, 0)))));
    const QString head = QStringLiteral("RZ202405");
    const qint64 highest = highestSerial(db(), DocKind::Stay, head);
    ASSERT_GT(highest, 999);
    // Consecutive serials: as many May stays as the highest serial says, none twice.
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_RuZhuD where F_RZcode like 'RZ202405%'"))
                  + count(QStringLiteral("select count(*) from t_RuZhuDold where F_RZcode like 'RZ202405%'")),
              highest);
    // The serial 1000 exists exactly once, so numbering went on past 999 without a gap.
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_RuZhuDold where F_RZcode = 'RZ2024051000'"))
                  + count(QStringLiteral("select count(*) from t_RuZhuD where F_RZcode = 'RZ2024051000'")),
              1);
    // Past three digits the next serial is written with no padding.
    EXPECT_EQ(peekDocumentNumber(db(), DocKind::Stay, QDate(2024, 5, 31)).value, head + QString::number(highest + 1));
    EXPECT_TRUE(checkSchema(db()).isEmpty());
}

// A check-in, a charge line and a booking written later by the program get keys above the archived
// ones, so moving them into the archive works.
TEST_P(SampleHotelTest, KeysOfNewRowsStayClearOfTheArchive)
{
    ASSERT_TRUE(fill(hotelOf(2, 8, 10)));
    const double archivedStay = number(QStringLiteral("select max(F_ID) from t_RuZhuDold"));
    Transaction tx(db());
    ASSERT_TRUE(runStatement(db(),
                             QStringLiteral("insert into t_RuZhuD(F_RZcode,F_KFcode,F_KFtype,F_RZtime,F_status) "
                                            "values('RZ209912001','101','标准间','2099-12-01 12:00:00',1)")));
    ASSERT_TRUE(
        runStatement(db(), QStringLiteral("insert into t_RuZhuDetail(F_RZcode,F_KFcode,F_goodName) values('RZ209912001','101','矿泉水')")));
    ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into t_YuDingD(F_YDcode,F_KFcode,F_status) values('YD209912001','101',2)")));
    EXPECT_GT(number(QStringLiteral("select F_ID from t_RuZhuD where F_RZcode = 'RZ209912001'")), archivedStay);
    EXPECT_TRUE(runStatement(db(), QStringLiteral("insert into t_RuZhuDetailold select * from t_RuZhuDetail where F_RZcode = 'RZ209912001'")));
    EXPECT_TRUE(runStatement(db(), QStringLiteral("insert into t_RuZhuDold select * from t_RuZhuD where F_RZcode = 'RZ209912001'")));
    EXPECT_TRUE(runStatement(db(), QStringLiteral("insert into t_YuDingDold select * from t_YuDingD where F_status = 2")));
    tx.rollback();
}

TEST_P(SampleHotelTest, SameSeedGivesTheSameHotel)
{
    ASSERT_TRUE(fill(hotelOf(2, 8, 10)));
    // The fixture's database and `same` use the default seed, while `other` uses seed 99. The
    // digest must match for the first pair and differ for the second.
    FreshDatabase same(GetParam());
    FreshDatabase other(GetParam());
    SampleOptions reseeded = hotelOf(2, 8, 10);
    reseeded.seed = 99;
    ASSERT_TRUE(fillSampleHotel(same.db(), hotelOf(2, 8, 10)));
    ASSERT_TRUE(fillSampleHotel(other.db(), reseeded));
    const QString digest = QStringLiteral(
        "select F_RZcode, F_KFcode, F_KHname, F_RZtime, F_JZtime, F_YSprice from t_RuZhuDold order by F_RZcode");
    const QStringList first = column(db(), digest);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(column(same.db(), digest), first);
    EXPECT_NE(column(other.db(), digest), first);
}

TEST_P(SampleHotelTest, SizesFromTinyToWideFloors)
{
    struct Case {
        int floors, rooms, days;
        const char *firstRoom;
        const char *lastRoom;
        int firstFloorStates; // how many of the states 0-5 the first rooms show
    };
    // Room codes are floor * 100 + n, or floor * 1000 + n when a floor has more than 99 rooms. So
    // one floor of 120 rooms runs from 1001 to 1120, and 12 floors of 6 end at 1206.
    const Case cases[] = {
        {1, 3, 0, "101", "103", 3},     // fewer rooms than states: the first ones in order
        {3, 8, 0, "101", "308", 6},     // no history: only the stays in house and today's checkouts
        {1, 120, 2, "1001", "1120", 6}, // more than 99 rooms a floor: floor * 1000 + n
        {12, 6, 3, "101", "1206", 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.floors << "x" << c.rooms << "x" << c.days);
        FreshDatabase fresh(GetParam());
        const Read<SampleSummary> filled = fillSampleHotel(fresh.db(), hotelOf(c.floors, c.rooms, c.days));
        ASSERT_TRUE(filled) << filled.message.toStdString();
        const SampleSummary &summary = *filled;
        EXPECT_EQ(summary.rooms, c.floors * c.rooms);
        EXPECT_EQ(test::count(fresh.db(), QStringLiteral("select count(*) from t_KFinfo")), c.floors * c.rooms);
        EXPECT_EQ(test::count(fresh.db(), QStringLiteral("select count(*) from t_LCinfo")), c.floors);
        const QStringList codes = column(fresh.db(), QStringLiteral("select F_KFcode from t_KFinfo order by F_ID"));
        EXPECT_EQ(codes.first(), QString::fromLatin1(c.firstRoom));
        EXPECT_EQ(codes.last(), QString::fromLatin1(c.lastRoom));
        QStringList states;
        for (int s = 0; s < c.firstFloorStates; ++s)
            states << QString::number(s);
        // The first rooms by F_ID show states 0, 1, 2 and so on up to the case's count.
        EXPECT_EQ(column(fresh.db(), QStringLiteral("select F_status from t_KFinfo order by F_ID limit %1").arg(c.firstFloorStates)), states);
        EXPECT_TRUE(checkSchema(fresh.db()).isEmpty()) << checkSchema(fresh.db()).join(QLatin1Char('\n')).toStdString();
    }
}

TEST_P(SampleHotelTest, RefusesAHotelThatAlreadyHasRoomsAndChangesNothing)
{
    ASSERT_TRUE(fill(hotelOf(2, 8, 10)));
    // Room, archive, settlement, member, log and counter totals, together with the highest
    // counter, must all stay the same across the refused second fill.
    const QString snapshot = QStringLiteral(
        "select (select count(*) from t_KFinfo), (select count(*) from t_RuZhuDold), (select count(*) from t_jieZ), "
        "(select count(*) from t_member), (select count(*) from LogREC), (select count(*) from doc_counter), "
        "(select max(F_last) from doc_counter)");
    const QStringList before = column(db(), snapshot);
    QString error;
    EXPECT_FALSE(fill(hotelOf(2, 8, 10), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("已有客房"))) << error.toStdString();
    EXPECT_EQ(column(db(), snapshot), before);
}

TEST_P(SampleHotelTest, RefusesADatabaseThatIsNotOurs)
{
    // Without schema_version the database is not recognised, and nothing is written to it.
    ASSERT_TRUE(db().exec(QStringLiteral("drop table schema_version")));
    QString error;
    EXPECT_FALSE(fill(hotelOf(2, 8, 10), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("不是本系统的数据库"))) << error.toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_KFinfo")), 0);
}

TEST_P(SampleHotelTest, RejectsImpossibleSizes)
{
    // Each case is just outside an allowed range: 0 or 100 floors, 0 or 1000 rooms, or -1 history
    // days.
    const SampleOptions cases[] = {hotelOf(0, 8, 10), hotelOf(100, 8, 10), hotelOf(2, 0, 10), hotelOf(2, 1000, 10), hotelOf(2, 8, -1)};
    for (const SampleOptions &o : cases) {
        QString error;
        EXPECT_FALSE(fill(o, &error)) << o.floors << "x" << o.roomsPerFloor << "x" << o.historyDays;
        EXPECT_TRUE(error.contains(QStringLiteral("楼层数"))) << error.toStdString();
    }
    // No floor row was written by any of the rejected calls.
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_LCinfo")), 0);
}

TEST_P(SampleHotelTest, AFailureHalfWayLeavesNothingBehind)
{
    // The work log is written while the history runs, well after rooms, goods and members.
    ASSERT_TRUE(db().exec(QStringLiteral("drop table LogREC")));
    QString error;
    SampleSummary summary;
    // The summary must come back empty as well.
    EXPECT_FALSE(fill(hotelOf(2, 8, 10), &error, &summary));
    EXPECT_TRUE(error.contains(QStringLiteral("LogREC"))) << error.toStdString();
    EXPECT_EQ(summary.rooms, 0);
    // Every table filled before the work log is empty again, so the whole run was rolled back.
    for (const char *table :
         {"t_LCinfo", "t_KFtype", "t_KFinfo", "t_goods", "t_employee", "t_member", "t_RuZhuDold", "t_jieZ", "doc_counter"})
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(table))), 0) << table;
    EXPECT_EQ(count(QStringLiteral("select count(*) from T_jibie")), 1); // only the built-in level
    // The archive indexes and the SQLite journal mode survive the rolled-back fill.
    for (const char *table : {"t_RuZhuDold", "t_RuZhuDetailold", "t_jieZ", "t_YuDingDold"})
        expectDeclaredIndexes(db(), table);
    if (isSqlite()) {
        EXPECT_EQ(readValue(db(), QStringLiteral("PRAGMA journal_mode")).value.toString().toLower(), QStringLiteral("wal"));
    }
}

HOTEL_INSTANTIATE_DB_TEST(SampleHotelTest);

} // namespace
} // namespace hotel::test
