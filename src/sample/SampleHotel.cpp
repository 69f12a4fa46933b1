/*
 * Fills an empty hotel database with a whole sample hotel: floors, room types, rooms, goods,
 * staff, member levels, card schemes and members, then a day-by-day run of check-ins, checkouts,
 * charge lines, reservations, settlements and shift handovers up to the present moment, and
 * finally today's room board. Generator::run chains the steps in a fixed order and stops at the
 * first that fails. Each step writes through prepared Insert objects and shares one random source,
 * one Clock and one set of document counters. fillSampleHotel runs everything inside one
 * transaction, with SQLite set up for bulk writing while it lasts.
 */
#include "sample/SampleHotel.h"

#include "billing/Settlement.h"

#include "data/CashBook.h"
#include "data/Database.h"
#include "data/Formats.h"
#include "data/Passwords.h"
#include "data/Schema.h"
#include "data/SqlQuery.h"
#include "sample/SampleCatalog.h"

#include <QDate>
#include <QHash>
#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace hotel {

namespace {

using namespace sample;

using Stamp = qint64; // seconds since midnight of the clock's first day
constexpr int kDay = 86400;
constexpr int kHour = 3600;
constexpr int kWarmUpDays = 4; // stays that began before the history and end inside it
const char *const kOperator = "admin";
// Every stored-value and count card gets this password, stored only as the hash that writeMembers
// computes once.
const char *const kSamplePassword = "888888";

// For the ASCII codes of the catalogue and for table and column names.
QString latin(const char *text)
{
    return QString::fromLatin1(text);
}
// For the Chinese names, descriptions and log texts of the catalogue.
QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// Texts of moments, built by hand: millions of them are written.
class Clock {
public:
    // Precomputes the "yyyy-MM-dd " prefix and the "yyyyMM" month key of every day, so text() and
    // month() only index vectors. Every Stamp passed later must fall on a day in [0, days);
    // nothing checks the index.
    Clock(const QDate &first, int days) : m_first(first)
    {
        m_prefix.reserve(static_cast<size_t>(days));
        m_month.reserve(static_cast<size_t>(days));
        for (int d = 0; d < days; ++d) {
            const QDate date = first.addDays(d);
            m_prefix.push_back(date.toString(QStringLiteral("yyyy-MM-dd ")));
            m_month.push_back(date.toString(QStringLiteral("yyyyMM")));
        }
    }
    static int dayOf(Stamp s) { return static_cast<int>(s / kDay); }
    static int secondOf(Stamp s) { return static_cast<int>(s % kDay); }
    // Day 0 is the first date; at(2, 9 * kHour) is 09:00:00 on the third day, and dayOf and
    // secondOf split it back into 2 and 32400.
    static Stamp at(int day, int second) { return static_cast<Stamp>(day) * kDay + second; }
    QDate date(int day) const { return m_first.addDays(day); }
    // The month key that claim() appends to document prefixes, so serials restart each calendar
    // month.
    const QString &month(Stamp s) const { return m_month[static_cast<size_t>(dayOf(s))]; }
    // Midnight of a day, used for the opening stock rows.
    QString dateText(int day) const { return m_prefix[static_cast<size_t>(day)] + QStringLiteral("00:00:00"); }
    // Example: second 37234 of a day gives hours 10, minutes 620 % 60 = 20 and seconds 34, so the
    // text ends in "10:20:34".
    QString text(Stamp s) const
    {
        const int sec = secondOf(s);
        QString out;
        out.reserve(19);
        out += m_prefix[static_cast<size_t>(dayOf(s))];
        appendTwo(out, sec / kHour);
        out += QLatin1Char(':');
        appendTwo(out, sec / 60 % 60);
        out += QLatin1Char(':');
        appendTwo(out, sec % 60);
        return out;
    }

private:
    // Writes exactly two digits, so v must be in 0..99; hours, minutes and seconds always are.
    static void appendTwo(QString &out, int v)
    {
        out += QLatin1Char(static_cast<char>('0' + v / 10));
        out += QLatin1Char(static_cast<char>('0' + v % 10));
    }
    QDate m_first;
    std::vector<QString> m_prefix;
    std::vector<QString> m_month;
};

// Days charged at checkout, by the checkout's own rule.
int chargedDays(const Clock &clock, Stamp arrival, Stamp departure)
{
    // Turns stamps back into real date-times so billDays counts the same calendar moments a
    // checkout at the desk would see.
    auto moment = [&clock](Stamp s) {
        return QDateTime(clock.date(Clock::dayOf(s)), QTime::fromMSecsSinceStartOfDay(Clock::secondOf(s) * 1000));
    };
    return billDays(moment(arrival), moment(departure));
}

// One prepared insert, bound column by column and run once per row.
class Insert {
public:
    // The statement and the placeholder names come from the same column list, so the n-th value
    // streamed in binds the n-th column.
    Insert(Database &db, const QString &table, const QStringList &columns) : m_table(table), m_query(db, sqlFor(table, columns))
    {
        for (const QString &c : columns)
            m_names << QLatin1Char(':') + c;
    }
    Insert &operator<<(const QString &text)
    {
        // A null QString would be stored as NULL; text columns hold '' when empty.
        return add(text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text));
    }
    Insert &operator<<(double value) { return add(QVariant(value)); }
    Insert &operator<<(int value) { return add(QVariant(value)); }
    Insert &operator<<(qint64 value) { return add(QVariant(value)); }
    // A statement the engine refused to prepare (a table missing), reported before anything runs.
    bool ready(QString &error) const
    {
        if (m_query.ok())
            return true;
        error = QStringLiteral("准备写入 %1 失败：%2").arg(m_table, m_query.error());
        return false;
    }
    // A row must supply exactly one value per column. m_pos goes back to 0 before the check, so a
    // rejected row cannot shift the next row's values; with three columns, a row of two values
    // fails here and nothing runs.
    bool exec(QString &error)
    {
        const bool complete = m_pos == m_names.size();
        m_pos = 0;
        if (!complete) {
            error = QStringLiteral("写入 %1 时字段数不符。").arg(m_table);
            return false;
        }
        if (!m_query.exec()) {
            error = QStringLiteral("写入 %1 失败：%2").arg(m_table, m_query.error());
            return false;
        }
        return true;
    }

private:
    // Values past the last column are counted but not bound, so exec sees the surplus and refuses
    // the row.
    Insert &add(const QVariant &value)
    {
        if (m_pos < m_names.size())
            m_query.bind(m_names[m_pos], value);
        ++m_pos;
        return *this;
    }
    // Example: t_LCinfo with F_code,F_name becomes "insert into t_LCinfo(F_code,F_name)
    // values(:F_code,:F_name)".
    static QString sqlFor(const QString &table, const QStringList &columns)
    {
        QStringList params;
        for (const QString &c : columns)
            params << QLatin1Char(':') + c;
        return QStringLiteral("insert into %1(%2) values(%3)").arg(table, columns.join(QLatin1Char(',')), params.join(QLatin1Char(',')));
    }
    QString m_table;
    SqlQuery m_query;
    QStringList m_names;
    qsizetype m_pos = 0;
};

// Splits on commas only, so the column strings below must carry no spaces.
QStringList columnList(const char *text)
{
    return QString::fromLatin1(text).split(QLatin1Char(','));
}

// The columns check-in writes, then the ones checkout adds.
const char *const kStayCheckInColumns =
    "F_ID,F_RZcode,F_KFcode,F_KFtype,F_KFprice,F_RZrate,F_RZprice,F_IFjiaC,F_jiaCprice,F_YJKprice,F_IFhuiY,F_HYcode,"
    "F_zaoCan,F_jiaoXing,F_baoMi,F_vip,F_KHname,F_KHphone,F_KHunit,F_KHlaiyuan,F_KHZJtype,F_KHZJcode,F_ZSnum,F_RZnum,"
    "F_YDcode,F_memo1,F_RZtime,F_YWemp,F_OperEmp,F_status";
// These 15 follow the 30 check-in columns in every stay row written at checkout, paid or not;
// in-house stays written by writeLiveState use the check-in columns alone.
const char *const kStaySettlementColumns =
    "F_JZcode,F_LDtime,F_JZtime,F_SZnum,F_JKFprice,F_JQTprice,F_XFtotal,F_MLprice,F_YSprice,F_XFtype,F_addJF,F_memo2,"
    "F_JZstatus,F_SKtype,F_SKemp";
// Fifteen values per charge line, streamed by writeLines into the live or the archived line table.
const char *const kLineColumns = "F_ID,F_RZcode,F_KFcode,F_KFtype,F_KHname,F_KHphone,F_goodCode,F_goodName,F_unit,F_price,F_amount,F_rate,"
                                 "F_totalPrice,F_date,F_YWemp";
// One settlement row per paid checkout; unpaid stays get none.
const char *const kSettlementColumns =
    "F_JZcode,F_JZdate,F_KFcode,F_RZcode,F_KHname,F_KHphone,F_SKtype,F_SKemp,F_YSprice,F_AddJF,F_KHZFprice,F_ZLprice,"
    "F_memo1,F_operEmp,F_HyCode";
// Twenty values per reservation, the status last: 1 pending, 2 checked in, 3 or 4 for the stray
// closed bookings written by arrive.
const char *const kReservationColumns =
    "F_ID,F_YDcode,F_KFcode,F_KFtype,F_YDtime,F_DDtime,F_LDtime,F_BLtime,F_IFhuiY,F_HYcode,F_KHname,F_KHphone,"
    "F_KHunit,F_KHlaiyuan,F_KHZJtype,F_KHZJcode,F_memo1,F_operEmp,F_YWemp,F_status";

// A guest's details, copied from a member or freshly made up; unit is filled only for members'
// units and for agreement or travel-agency guests.
struct Guest {
    QString name, phone, unit, source, idType, idCode;
    int member = -1; // index into the members, -1 for a walk-in guest
};

// An open stay, held in Room::stay from arrive until depart; those still open at the end become
// today's in-house guests.
struct Stay {
    qint64 id = 0;
    QString number;
    Stamp arrival = 0;
    Stamp departure = 0; // planned moment of checkout
    int nights = 1;
    // rate is the member level's rate or 1, and price is listPrice times rate rounded to money;
    // deposit counts as shift income at arrival.
    double listPrice = 0, rate = 1, price = 0, extraBed = 0, deposit = 0;
    bool breakfast = false, wakeUp = false, confidential = false, vip = false;
    int guests = 1;
    Guest guest;
    QString reservation;
    QString memo;
    QString clerk;
    // Lower bound for the number of charge lines makeLines produces for this stay.
    int minLines = 0;
};

// The simulated state of one room; its index in m_rooms is the room index used by events.
struct Room {
    QString code;
    int type = 0;
    int script = -1; // the state this room must end in, -1 when left to chance
    std::optional<Stay> stay;
    // Moment of the most recent checkout, -1 before any; today's cleaning state is drawn from it.
    Stamp lastCheckout = -1;
    // Board state written at the end: 2 when occupied, 1 when booked, 3 more often right after a
    // checkout. Rows are inserted with 0 and only non-zero states are written back.
    int status = 0;
};

// Opening values are written with the member row; spend and points grow with each paid stay and
// are added to them at the end.
struct Member {
    QString card, name, phone, unit, idType, idCode;
    double rate = 1;
    double openingSpend = 0, openingPoints = 0;
    double spend = 0, points = 0;
    // Cards reported lost or deactivated are false and never come back as guests.
    bool usable = true;
    int level = 0;
};

// One consumption of a stay: moment, index into goodsCatalogue(), quantity, and whether it was
// given free.
struct Line {
    Stamp at;
    int goods;
    double amount;
    bool free;
};

class Generator {
public:
    // Every random choice draws from m_rng in program order, seeded from options.seed; m_rng is
    // declared before m_people, which keeps a reference to it.
    Generator(Database &db, const SampleOptions &options, SampleSummary &summary)
        : m_db(db), m_options(options), m_summary(summary), m_rng(options.seed), m_people(m_rng)
    {
    }
    // Refused when the options or the database do not fit; failed when a statement failed.
    Result run();

private:
    void progress(const QString &text) const
    {
        if (m_options.progress)
            m_options.progress(text);
    }
    bool checkTarget();
    bool loadCodeLists();
    QString fromList(const QString &list, const char *preferred) const;
    bool writeRoomsAndTypes();
    bool writeCatalogue();
    bool writeMembers();
    bool simulate();
    bool arrive(int room, Stamp arrival, Stamp departure, int nights);
    bool depart(int room, Stamp at, bool forcePaid);
    bool handOver(Stamp at, const QString &shift);
    bool writeLiveState();
    bool writeCounters();
    bool advanceSequences();
    bool setHistoryIndexes(bool present);
    bool log(Stamp at, const char *text);
    Guest makeGuest(bool allowMember, bool fromReservation);
    std::vector<Line> makeLines(const Stay &stay, Stamp until);
    bool writeLines(const Stay &stay, const std::vector<Line> &lines, const Room &room, Insert &insert, double &total);
    bool writeReservation(Insert &insert, qint64 id, const QString &number, const Room &room, const Guest &guest, Stamp booked,
                          Stamp expected, int nights, int status);
    // Example: the fifth stay claimed in May of some year gets key "RZ" + yyyyMM and serial 5, so
    // the number ends in "005". Serials above 999 grow past three digits; the highest serial per
    // key is later written to doc_counter.
    QString claim(const char *prefix, Stamp at)
    {
        const QString key = latin(prefix) + m_clock->month(at);
        const qint64 serial = ++m_counters[key];
        return key + QStringLiteral("%1").arg(serial, 3, 10, QLatin1Char('0'));
    }
    double arrivalChance(int day) const;
    int pickWeighted(const std::vector<int> &weights, int total);
    // The list must not be empty: bounded(0) gives no valid index.
    const QString &pick(const QStringList &list) { return list[static_cast<int>(m_rng.bounded(list.size()))]; }
    // chance(30) is true for draws 0..29 out of 0..99, thirty times in a hundred.
    bool chance(int percent) { return static_cast<int>(m_rng.bounded(100)) < percent; }

    Database &m_db;
    const SampleOptions &m_options;
    SampleSummary &m_summary;
    QRandomGenerator m_rng;
    // PersonMaker uses this same generator, so people's details are part of the one seeded
    // sequence.
    PersonMaker m_people;
    QString m_error;
    bool m_refused = false; // m_error is a refusal, not a failed statement

    // m_now is today's current second as a Stamp; events after it are never played.
    Stamp m_now = 0;
    int m_todayDay = 0;
    // Days before m_historyStart are warm-up: stays may begin there, but no handovers are written.
    int m_historyStart = 0;
    std::unique_ptr<Clock> m_clock;

    QHash<QString, QStringList> m_codeLists;
    std::vector<Room> m_rooms;
    std::vector<QString> m_typeNames;
    std::vector<Member> m_members;
    // Indices into m_members of the cards that can still appear as guests.
    std::vector<int> m_usableMembers;
    QStringList m_clerks, m_cashiers;
    std::vector<int> m_goodsWeights;
    int m_goodsWeightTotal = 0;
    QHash<QString, qint64> m_counters; // prefix + yyyymm -> highest serial handed out

    // Highest keys handed out so far; advanceSequences moves the database's key sequences past
    // them.
    qint64 m_stayId = 0, m_lineId = 0, m_reservationId = 0;
    // Income since the last handover, and the cash left in the drawer after it.
    double m_shiftIncome = 0, m_cashInDrawer = 0;
    QString m_shiftStart = QStringLiteral("2000-01-01 00:00:01");
    // Counts for the monthly progress message, reset at each month end.
    int m_monthArrivals = 0, m_monthCheckouts = 0;

    // Archive and live inserts come in pairs: a paid checkout writes to the archive tables, an
    // unpaid one to the live tables.
    std::unique_ptr<Insert> m_archivedStay, m_liveStay, m_archivedLine, m_liveLine, m_settlement;
    std::unique_ptr<Insert> m_closedReservation, m_handover, m_logLine;
};

Result Generator::run()
{
    // These limits keep room numbers unique: floor * 1000 + n with n up to 999 never overlaps the
    // next floor.
    if (m_options.floors < 1 || m_options.floors > 99 || m_options.roomsPerFloor < 1 || m_options.roomsPerFloor > 999
        || m_options.historyDays < 0)
        return Result::refused(QStringLiteral("楼层数须为 1 到 99，每层客房数须为 1 到 999，历史天数不能为负数。"));
    const QDateTime now = m_options.now.isValid() ? m_options.now : QDateTime::currentDateTime();
    // Example: historyDays 30 gives day 4 as the first history day and day 34 as today; the clock
    // starts 34 days before today and covers 74 days.
    m_historyStart = kWarmUpDays;
    m_todayDay = m_historyStart + m_options.historyDays;
    // Bookings and planned departures reach a few days past today.
    m_clock = std::make_unique<Clock>(now.date().addDays(-m_todayDay), m_todayDay + 40);
    // Milliseconds are dropped, so the present moment is a whole second.
    m_now = Clock::at(m_todayDay, now.time().msecsSinceStartOfDay() / 1000);

    // The open shift's income goes into the cash book.
    const auto bookOpenShift = [this] {
        // Any detail of the failure is preferred for the message.
        const Result booked = bookUnhandedIncome(m_db);
        if (!booked)
            m_error = booked.detail.isEmpty() ? booked.message : booked.detail;
        return booked.ok;
    };
    // Order matters: rooms, goods, staff and members exist before the simulation picks them, the
    // history indexes are dropped before millions of rows go in and rebuilt once they are in, and
    // counters and sequences are written from the final serials and keys.
    const bool ok = checkTarget() && loadCodeLists() && writeRoomsAndTypes() && writeCatalogue() && writeMembers()
        && setHistoryIndexes(false) && simulate() && writeLiveState() && setHistoryIndexes(true) && writeCounters() && advanceSequences()
        && bookOpenShift();
    if (ok)
        return Result::success();
    // A refusal (wrong options or a database in use) stays a refusal; anything else reports a
    // failed statement.
    return m_refused ? Result::refused(m_error) : Result::failed(m_error, m_error);
}

bool Generator::checkTarget()
{
    progress(QStringLiteral("检查数据库…"));
    // Negative means the version information is absent; any other version than kSchemaVersion is
    // refused too.
    const int version = schemaVersion(m_db);
    if (version < 0) {
        m_error = QStringLiteral("这不是本系统的数据库（缺少版本信息），请先用 hotelctl init 创建数据库。");
        m_refused = true;
        return false;
    }
    if (version != kSchemaVersion) {
        m_error = QStringLiteral("数据库版本为 %1，本程序需要版本 %2，请先升级数据库。").arg(version).arg(kSchemaVersion);
        m_refused = true;
        return false;
    }
    // Anything a hotel keeps besides the built-in rows means the database is in use.
    struct Held {
        const char *table;
        const char *what;
        const char *where;
    };
    // T_jibie and T_youhui ship with a built-in row coded '0000', which alone does not count as
    // data held.
    static const Held held[] = {
        {"t_KFinfo", "客房", ""},
        {"t_LCinfo", "楼层", ""},
        {"t_KFtype", "客房类型", ""},
        {"t_RuZhuD", "入住单", ""},
        {"t_RuZhuDold", "入住单", ""},
        {"t_RuZhuDetail", "消费明细", ""},
        {"t_RuZhuDetailold", "消费明细", ""},
        {"t_YuDingD", "预订单", ""},
        {"t_YuDingDold", "预订单", ""},
        {"t_jieZ", "结帐单", ""},
        {"t_goods", "商品服务", ""},
        {"t_employee", "员工", ""},
        {"t_member", "会员", ""},
        {"T_jibie", "会员卡等级", " where F_code <> '0000'"},
        {"T_youhui", "优惠方式", " where F_code <> '0000'"},
    };
    for (const Held &h : held) {
        const Read<QVariant> r = readValue(m_db, QStringLiteral("select count(*) from %1%2").arg(latin(h.table), latin(h.where)));
        // A failed read is a failure, not a refusal: m_refused stays false.
        if (r.failed()) {
            m_error = QStringLiteral("读取 %1 失败：%2").arg(latin(h.table), r.detail);
            return false;
        }
        const qint64 held = r->toLongLong();
        if (held > 0) {
            m_error = QStringLiteral("数据库中已有%1资料（%2 条），示例宾馆只能写入新建的空数据库。").arg(utf8(h.what)).arg(held);
            m_refused = true;
            return false;
        }
    }
    return true;
}

bool Generator::loadCodeLists()
{
    // Groups names by list type in F_ID order, skipping empty names, so each list's first entry is
    // the one with the lowest F_ID.
    SqlQuery q(m_db, QStringLiteral("select F_type, F_name from t_code where F_name <> '' order by F_ID"));
    if (!q.exec()) {
        m_error = QStringLiteral("读取代码表失败：%1").arg(q.error());
        return false;
    }
    while (q.next())
        m_codeLists[q.text(0)] << q.text(1);
    return true;
}

// A value from a code list: the one meant when the list has it, else the list's first entry.
QString Generator::fromList(const QString &list, const char *preferred) const
{
    // Example: "身份证" in a khzjtype list that holds it comes back unchanged; if the list lacks it,
    // the list's first entry comes back; if the list is absent or empty, "身份证" itself comes back.
    const QString wanted = utf8(preferred);
    const QStringList entries = m_codeLists.value(list);
    if (entries.isEmpty() || entries.contains(wanted))
        return wanted;
    return entries.first();
}

bool Generator::writeRoomsAndTypes()
{
    const int floors = m_options.floors;
    const int perFloor = m_options.roomsPerFloor;
    progress(QStringLiteral("写入楼层、客房类型和 %1 间客房…").arg(floors * perFloor));

    Insert floor(m_db, QStringLiteral("t_LCinfo"), columnList("F_code,F_name,F_mem"));
    for (int f = 1; f <= floors; ++f) {
        // Floor codes are two-digit, zero-padded: floor 3 is "03".
        floor << QStringLiteral("%1").arg(f, 2, 10, QLatin1Char('0')) << QStringLiteral("%1楼").arg(f) << QString();
        if (!floor.exec(m_error))
            return false;
    }
    Insert type(m_db, QStringLiteral("t_KFtype"), columnList("F_code,F_name,F_price,F_PFprice,F_KcYdNum,F_IFkPin"));
    for (const RoomTypeInfo &t : roomTypes()) {
        // m_typeNames keeps the same index as roomTypes(), so Room::type indexes both.
        m_typeNames.push_back(utf8(t.name));
        type << latin(t.code) << utf8(t.name) << t.price << t.sharedPrice << t.extraReservations << (t.shareable ? 1 : 0);
        if (!type.exec(m_error))
            return false;
    }
    // Room numbers are floor * 100 + n, or floor * 1000 + n when a floor has more than 99 rooms.
    const int width = perFloor > 99 ? 1000 : 100;
    Insert room(m_db, QStringLiteral("t_KFinfo"), columnList("F_KFcode,F_LXcode,F_LCcode,F_EDRnum,F_Cnum,F_KFmem,F_mem,F_status,F_IFkPin"));
    m_rooms.reserve(static_cast<size_t>(floors * perFloor));
    for (int f = 1; f <= floors; ++f) {
        for (int n = 1; n <= perFloor; ++n) {
            Room r;
            r.code = QString::number(f * width + n);
            r.type = roomTypeIndexFor(n);
            // The first rooms of the first floor show every state the board knows.
            if (m_rooms.size() < 6)
                r.script = static_cast<int>(m_rooms.size());
            const RoomTypeInfo &t = roomTypes()[static_cast<size_t>(r.type)];
            // Guests and beds come from the room type; the status column starts at 0 and
            // writeLiveState updates it.
            room << r.code << latin(t.code) << QStringLiteral("%1").arg(f, 2, 10, QLatin1Char('0')) << t.guests << t.beds
                 << utf8(t.description) << QString() << 0 << (t.shareable ? 1 : 0);
            if (!room.exec(m_error))
                return false;
            m_rooms.push_back(std::move(r));
        }
    }
    m_summary.rooms = static_cast<int>(m_rooms.size());
    return true;
}

bool Generator::writeCatalogue()
{
    progress(QStringLiteral("写入商品服务、员工、会员卡等级和优惠方式…"));
    // Opening stock is dated midnight of the clock's first day, before any stay.
    const QString stockDay = m_clock->dateText(0);
    Insert goods(m_db, QStringLiteral("t_goods"),
                 columnList("F_code,F_name,F_type,F_spec,F_unit,F_address,F_price1,F_price2,F_amount,F_rate,F_mem"));
    Insert stock(m_db, QStringLiteral("t_GoodJHrec"),
                 columnList("F_GoodCode,F_editDate,F_amount,F_memo1,F_price1,F_price2,F_OperName,F_OperFlag"));
    for (const GoodsInfo &g : goodsCatalogue()) {
        goods << latin(g.code) << utf8(g.name) << fromList(QStringLiteral("goodtype"), g.type) << utf8(g.size)
              << fromList(QStringLiteral("unit"), g.unit) << utf8(g.origin) << g.salePrice << g.purchasePrice << g.stock << 1.0 << QString();
        if (!goods.exec(m_error))
            return false;
        // Goods with no stock, such as services, get no opening stock row.
        if (g.stock > 0) {
            stock << latin(g.code) << stockDay << g.stock << QStringLiteral("期初入库") << g.salePrice << g.purchasePrice
                  << latin(kOperator) << 1;
            if (!stock.exec(m_error))
                return false;
        }
        // The weights decide how often makeLines picks each item.
        m_goodsWeights.push_back(g.weight);
        m_goodsWeightTotal += g.weight;
    }
    // The goods list filters by these category names.
    Insert category(m_db, QStringLiteral("T_goodLB"), columnList("F_name"));
    // Categories come from the goodtype code list, so they match the type names fromList gave the
    // goods.
    for (const QString &name : m_codeLists.value(QStringLiteral("goodtype"))) {
        category << name;
        if (!category.exec(m_error))
            return false;
    }

    Insert employee(m_db, QStringLiteral("t_employee"), columnList("F_Code,F_Name,F_Sex,F_duty,F_dept,F_phone,F_Mem,F_Flag,F_imagePath"));
    // Employees are coded "001", "002" and on in catalogue order, inactive ones included.
    int code = 0;
    for (const EmployeeInfo &e : employees()) {
        employee << QStringLiteral("%1").arg(++code, 3, 10, QLatin1Char('0')) << utf8(e.name) << utf8(e.sex)
                 << fromList(QStringLiteral("empduty"), e.duty) << fromList(QStringLiteral("dept"), e.dept) << m_people.mobile()
                 << QString() << (e.inactive ? 1 : 0) << QString();
        if (!employee.exec(m_error))
            return false;
        // Only active staff enter the pools that check-ins, settlements and handovers pick from.
        if (!e.inactive && e.frontDesk)
            m_clerks << utf8(e.name);
        if (!e.inactive && e.cashier)
            m_cashiers << utf8(e.name);
    }

    Insert level(m_db, QStringLiteral("T_jibie"), columnList("F_code,F_name,F_rate,F_begin,F_end"));
    for (const LevelInfo &l : memberLevels()) {
        level << latin(l.code) << utf8(l.name) << l.rate << l.pointsFrom << l.pointsTo;
        if (!level.exec(m_error))
            return false;
    }
    Insert scheme(m_db, QStringLiteral("T_youhui"), columnList("F_code,F_name,F_type,F_rate,F_price1,F_price2,F_memo1"));
    for (const SchemeInfo &s : cardSchemes()) {
        scheme << latin(s.code) << utf8(s.name) << s.type << s.rate << s.price1 << s.price2 << utf8(s.description);
        if (!scheme.exec(m_error))
            return false;
    }
    return true;
}

int Generator::pickWeighted(const std::vector<int> &weights, int total)
{
    // Walks the weights, subtracting each from a draw in [0, total). Example: weights {5, 3, 2},
    // total 10, draw 6: 6 is not below 5, leaving 1, which is below 3, so index 1.
    int r = static_cast<int>(m_rng.bounded(total));
    for (size_t i = 0; i < weights.size(); ++i) {
        if (r < weights[i])
            return static_cast<int>(i);
        r -= weights[i];
    }
    // Reached only when total exceeds the sum of the weights; the last index is taken.
    return static_cast<int>(weights.size()) - 1;
}

bool Generator::writeMembers()
{
    // Half the rooms, but at least 20: 200 rooms give 100 members, 30 rooms give 20.
    const int count = std::max(20, static_cast<int>(m_rooms.size()) / 2);
    progress(QStringLiteral("写入会员 %1 位（卡密码只存散列值）…").arg(count));
    // Hashing is slow on purpose: one hash serves every sample card.
    const QString passwordHash = hashPassword(latin(kSamplePassword));
    if (passwordHash.isEmpty()) {
        m_error = QStringLiteral("无法计算会员卡密码的散列值。");
        return false;
    }
    // Level weights follow memberLevels() order, so m.level indexes that list.
    std::vector<int> levelWeights;
    int levelTotal = 0;
    for (const LevelInfo &l : memberLevels()) {
        levelWeights.push_back(l.weight);
        levelTotal += l.weight;
    }
    const QStringList nations = m_codeLists.value(QStringLiteral("minzu"));
    const QString idCard = fromList(QStringLiteral("khzjtype"), "身份证");
    Insert insert(m_db, QStringLiteral("t_member"),
                  columnList("F_code,F_name,F_sex,F_homephone,F_movephone,F_birthday,F_type,F_unit,F_address,F_postcode,"
                             "F_minzu,F_email,F_hycode,F_jibie,F_rate,F_IFnew,F_fromDate,F_toDate,F_OperName,F_hyJF,"
                             "F_beginJF,F_hyXF,F_beginXF,F_beginJE,F_mem,F_useFlag,F_HYstatus,F_YHtype,F_PSword,F_ZJname,"
                             "F_ZJcode,F_imagePath"));
    m_members.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Member m;
        // Card numbers run 80000001, 80000002 and on, unique per member.
        m.card = QString::number(80000001 + i);
        m.name = m_people.name();
        m.phone = m_people.mobile();
        m.level = pickWeighted(levelWeights, levelTotal);
        const LevelInfo &level = memberLevels()[static_cast<size_t>(m.level)];
        m.rate = level.rate;
        const bool company = chance(20);
        m.unit = company ? pick(companies()) : QString();
        m.idType = idCard;
        // Days stop at 28 so every month gives a valid date.
        const int birthYear = 1955 + static_cast<int>(m_rng.bounded(50));
        const int birthMonth = 1 + static_cast<int>(m_rng.bounded(12));
        const int birthDay = 1 + static_cast<int>(m_rng.bounded(28));
        m.idCode = m_people.identityNumber(birthYear, birthMonth, birthDay);
        // About three in ten members start with spending in 100..2000 and, independently, points
        // in 10..500.
        m.openingSpend = chance(30) ? 100.0 * (1 + m_rng.bounded(20)) : 0.0;
        m.openingPoints = chance(30) ? 10.0 * (1 + m_rng.bounded(50)) : 0.0;
        // Kinds: discount, stored value, count, upgrade card; the first four cards show one of each.
        const int r = static_cast<int>(m_rng.bounded(100));
        // After the first four, kinds come 60 % discount, 25 % stored value, 10 % count, 5 %
        // upgrade.
        const int kind = i < 4 ? i : r < 60 ? 0 : r < 85 ? 1 : r < 95 ? 2 : 3;
        QString scheme;
        double balance = 0;
        QString password;
        if (kind == 1 || kind == 2) {
            const auto &schemes = cardSchemes();
            // Stored-value cards take one of the first two schemes and count cards one of the next
            // two, so cardSchemes() must hold at least four entries in that order.
            const SchemeInfo &s = kind == 1 ? schemes[m_rng.bounded(2u)] : schemes[2 + m_rng.bounded(2u)];
            scheme = utf8(s.name);
            if (s.type == 0) {
                static const double payments[] = {500, 1000, 2000, 5000};
                // A deposit-bonus scheme credits payment times rate; with a made-up rate of 1.1, a
                // 2000 payment gives a balance of 2200.
                balance = roundMoney(payments[m_rng.bounded(4u)] * s.rate);
            } else if (s.type == 1) {
                // Consumption-to-cash schemes start at 1000, 2000 or 3000.
                balance = 1000.0 * (1 + m_rng.bounded(3));
            } else {
                const double payment = s.price1 * (1 + m_rng.bounded(2));
                // Example with made-up values: price1 100 and rate 10; a payment of 200 gives
                // round(200 * 10 / 100) = 20 uses.
                balance = std::nearbyint(payment * s.rate / s.price1); // uses bought
            }
            // Only cards that hold a balance get a password.
            password = passwordHash;
        }
        m.usable = true;
        QString state = QStringLiteral("可  用");
        bool deactivated = false;
        // Every 37th card is reported lost; every 53rd is deactivated; when a card is both, the
        // first test wins.
        if (i % 37 == 36) {
            state = QStringLiteral("不可用"); // reported lost
            m.usable = false;
        } else if (i % 53 == 52) {
            deactivated = true;
            m.usable = false;
        }
        // Issue dates fall up to 699 days before the clock's first day, and cards run three years
        // from issue.
        const int issued = -static_cast<int>(m_rng.bounded(700)); // days before the clock's first day
        const QDate from = m_clock->date(0).addDays(issued);
        const QString birthday = chance(10) ? latin(kEmptyDate)
                                            : QDate(birthYear, birthMonth, birthDay).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        // Opening points and spending go into both the current and the opening columns;
        // writeLiveState later raises the current ones.
        insert << QString() << m.name << m_people.sex() << (chance(30) ? m_people.landline() : QString()) << m.phone << birthday
               << (company ? QStringLiteral("单位会员") : QStringLiteral("个人会员")) << m.unit << m_people.address() << m_people.postcode()
               << (nations.isEmpty() || chance(85) ? fromList(QStringLiteral("minzu"), "汉族") : pick(nations))
               << (chance(40) ? QStringLiteral("member%1@example.com").arg(i + 1) : QString()) << m.card << utf8(level.name) << m.rate << kind
               << from.toString(QStringLiteral("yyyy-MM-dd 00:00:00")) << from.addYears(3).toString(QStringLiteral("yyyy-MM-dd 00:00:00"))
               << latin(kOperator) << m.openingPoints << m.openingPoints << m.openingSpend << m.openingSpend << balance << QString()
               << (deactivated ? 1 : 0) << state << scheme << password << m.idType << m.idCode << QString();
        if (!insert.exec(m_error))
            return false;
        // Lost and deactivated cards stay in m_members for lookups but never enter the pool.
        if (m.usable)
            m_usableMembers.push_back(i);
        m_members.push_back(std::move(m));
    }
    m_summary.members = count;
    return true;
}

double Generator::arrivalChance(int day) const
{
    // Tuned so that about three rooms in four are let overnight, and six in ten in the afternoon, after the
    // morning's departures and before the evening's arrivals. Weekends and summer are busier.
    static const double weekday[] = {0.92, 0.92, 0.95, 1.0, 1.2, 1.25, 0.85};
    static const double month[] = {0.85, 0.9, 0.95, 1.0, 1.05, 1.05, 1.15, 1.15, 1.0, 1.1, 0.95, 0.9};
    const QDate d = m_clock->date(day);
    // Example: a Saturday in July gives 0.57 × 1.25 × 1.15 ≈ 0.82; a Monday in January gives 0.57
    // × 0.92 × 0.85 ≈ 0.45.
    return std::min(0.95, 0.57 * weekday[d.dayOfWeek() - 1] * month[d.month() - 1]);
}

Guest Generator::makeGuest(bool allowMember, bool fromReservation)
{
    Guest g;
    // About one guest in seven is a usable member, copying the member's own details.
    if (allowMember && !m_usableMembers.empty() && chance(15)) {
        g.member = m_usableMembers[m_rng.bounded(static_cast<quint32>(m_usableMembers.size()))];
        const Member &m = m_members[static_cast<size_t>(g.member)];
        g.name = m.name;
        g.phone = m.phone;
        g.unit = m.unit;
        g.source = QStringLiteral("会员客户");
        g.idType = m.idType;
        g.idCode = m.idCode;
        return g;
    }
    g.name = m_people.name();
    g.phone = m_people.mobile();
    const int r = static_cast<int>(m_rng.bounded(100));
    // Booked guests come 40 % by phone, 40 % online, 12 % agreement company, 8 % travel agency;
    // walk-ins replace phone bookings with walk-in guests at 60 %.
    if (fromReservation)
        g.source = fromList(QStringLiteral("khlaiyuan"), r < 40 ? "电话预订" : r < 80 ? "网络预订" : r < 92 ? "协议单位" : "旅行社");
    else
        g.source = fromList(QStringLiteral("khlaiyuan"), r < 60 ? "散客" : r < 80 ? "网络预订" : r < 92 ? "协议单位" : "旅行社");
    // The comparison uses the text fromList returned, so a code list without these names gives no
    // unit.
    if (g.source == QStringLiteral("协议单位") || g.source == QStringLiteral("旅行社"))
        g.unit = pick(companies());
    if (chance(93)) {
        g.idType = fromList(QStringLiteral("khzjtype"), "身份证");
        g.idCode = m_people.identityNumber();
    } else {
        g.idType = fromList(QStringLiteral("khzjtype"), "护照");
        // The rest carry a passport number: "E" followed by eight zero-padded digits.
        g.idCode = QStringLiteral("E%1").arg(m_rng.bounded(100000000u), 8, 10, QLatin1Char('0'));
    }
    return g;
}

bool Generator::writeReservation(Insert &insert, qint64 id, const QString &number, const Room &room, const Guest &guest, Stamp booked,
                                 Stamp expected, int nights, int status)
{
    // Planned leaving is noon of the arrival day plus the nights. Example: expected at 14:00 on
    // day 10 for 2 nights gives day 12 at 12:00, and the fourth time column gets 18:00 on day 10.
    const Stamp leave = Clock::at(Clock::dayOf(expected) + nights, 12 * kHour);
    insert << id << number << room.code << m_typeNames[static_cast<size_t>(room.type)] << m_clock->text(booked) << m_clock->text(expected)
           << m_clock->text(leave) << m_clock->text(expected + 4 * kHour) << (guest.member >= 0 ? 1 : 0)
           << (guest.member >= 0 ? m_members[static_cast<size_t>(guest.member)].card : QString()) << guest.name << guest.phone << guest.unit
           << guest.source << guest.idType << guest.idCode << QString() << latin(kOperator) << pick(m_clerks) << status;
    if (!insert.exec(m_error))
        return false;
    ++m_summary.reservations;
    return true;
}

bool Generator::arrive(int roomIndex, Stamp arrival, Stamp departure, int nights)
{
    Room &room = m_rooms[static_cast<size_t>(roomIndex)];
    const RoomTypeInfo &type = roomTypes()[static_cast<size_t>(room.type)];
    Stay s;
    s.id = ++m_stayId;
    // Numbered by the arrival's month, so stays begun in the warm-up get the earliest serials.
    s.number = claim("RZ", arrival);
    s.arrival = arrival;
    s.departure = departure;
    s.nights = nights;
    const bool fromReservation = chance(20);
    s.guest = makeGuest(true, fromReservation);
    if (fromReservation) {
        // Booked a few hours to ten days ahead; check-in moves the reservation to the archive as checked in.
        const Stamp booked = std::max<Stamp>(0, arrival - kHour - m_rng.bounded(10 * kDay));
        s.reservation = claim("YD", booked);
        const Stamp expected = Clock::at(Clock::dayOf(arrival), 14 * kHour);
        // Status 2 into the archived reservations: the guest has checked in, and s.reservation
        // links the stay to it.
        if (!writeReservation(*m_closedReservation, ++m_reservationId, s.reservation, room, s.guest, booked, expected, nights, 2))
            return false;
        // Only the last two days get log lines, keeping the log small.
        if (Clock::dayOf(arrival) >= m_todayDay - 1 && !log(booked, "增加客房预订记录！"))
            return false;
    }
    // Two stays in a hundred bring a stray booking for the same room, 70 % status 3 and 30 %
    // status 4.
    if (chance(2)) {
        // Now and then a booking that was cancelled, or left to expire when the room was let to another guest.
        const Guest other = makeGuest(false, true);
        const Stamp booked = std::max<Stamp>(0, arrival - kHour - m_rng.bounded(5 * kDay));
        if (!writeReservation(*m_closedReservation, ++m_reservationId, claim("YD", booked), room, other, booked,
                              Clock::at(Clock::dayOf(arrival), 15 * kHour), 1, chance(70) ? 3 : 4))
            return false;
    }
    // Members pay their level's rate on the list price; agreement guests pay 80 % of it.
    s.listPrice = type.price;
    if (s.guest.member >= 0) {
        s.rate = m_members[static_cast<size_t>(s.guest.member)].rate;
        s.price = roundMoney(s.listPrice * s.rate);
        // Levels from index 2 upward count as VIP; any guest may also be VIP by chance.
        s.vip = m_members[static_cast<size_t>(s.guest.member)].level >= 2;
    } else if (s.guest.source == QStringLiteral("协议单位")) {
        s.price = roundMoney(s.listPrice * 0.8); // the agreed company price, typed at the desk
        s.memo = QStringLiteral("协议价");
    } else {
        s.price = s.listPrice;
    }
    if (chance(3))
        s.extraBed = 50;
    s.breakfast = chance(30);
    s.wakeUp = chance(5);
    s.confidential = chance(2);
    s.vip = s.vip || chance(2);
    // bounded(n) gives 0..n-1, so a room for 2 holds 1 or 2 guests.
    s.guests = 1 + static_cast<int>(m_rng.bounded(type.guests));
    // Deposit: 8 % none, 7 % a flat 1000, otherwise the whole stay rounded up to hundreds; 268 a
    // night for 2 nights gives 536, so 600.
    const int r = static_cast<int>(m_rng.bounded(100));
    if (r < 8)
        s.deposit = 0;
    else if (r < 15)
        s.deposit = 1000;
    else
        s.deposit = std::ceil((s.price + s.extraBed) * nights / 100.0) * 100.0;
    s.clerk = pick(m_clerks);
    // The deposit is taken at the desk and counts toward the shift's income.
    m_shiftIncome += s.deposit;
    ++m_monthArrivals;
    if (Clock::dayOf(arrival) >= m_todayDay - 1 && !log(arrival, "增加客房入住单记录！"))
        return false;
    // The stay is stored last, so a failed write leaves the room as it was.
    room.stay = std::move(s);
    return true;
}

std::vector<Line> Generator::makeLines(const Stay &stay, Stamp until)
{
    const int r = static_cast<int>(m_rng.bounded(100));
    // Base count: 45 % none, 30 % one, 15 % two, 7 % three, 3 % four or five.
    int count = r < 45 ? 0 : r < 75 ? 1 : r < 90 ? 2 : r < 97 ? 3 : 4 + static_cast<int>(m_rng.bounded(2));
    // One extra line per three nights after the first: 7 nights add 2.
    count += (stay.nights - 1) / 3;
    count = std::max(count, stay.minLines);
    std::vector<Line> lines;
    lines.reserve(static_cast<size_t>(count));
    const Stamp from = stay.arrival + 15 * 60;
    // Lines fall between 15 minutes after arrival and 15 minutes before until. Example: arrival
    // 14:00, until 11:00 the next day: from 14:15 with a span of 20 h 30 min. The span is at least
    // 1 second.
    const Stamp span = std::max<Stamp>(1, until - 15 * 60 - from);
    for (int i = 0; i < count; ++i) {
        Line l;
        // Clamped so no line lies past until.
        l.at = std::min(until, from + static_cast<Stamp>(m_rng.bounded(static_cast<qint64>(span))));
        l.goods = pickWeighted(m_goodsWeights, m_goodsWeightTotal);
        // Quantity 1..maxAmount of the item.
        l.amount = 1 + m_rng.bounded(goodsCatalogue()[static_cast<size_t>(l.goods)].maxAmount);
        l.free = chance(2);
        lines.push_back(l);
    }
    // Sorted by time so line ids rise with the moment they were taken.
    std::sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) { return a.at < b.at; });
    return lines;
}

bool Generator::writeLines(const Stay &stay, const std::vector<Line> &lines, const Room &room, Insert &insert, double &total)
{
    // total is reset, so callers get only this call's sum.
    total = 0;
    const QString &typeName = m_typeNames[static_cast<size_t>(room.type)];
    for (const Line &l : lines) {
        const GoodsInfo &g = goodsCatalogue()[static_cast<size_t>(l.goods)];
        const double price = l.free ? 0.0 : g.salePrice; // given free: price and amount 0, quantity kept
        // Free lines keep their quantity but carry price 0 and amount 0.
        const double amount = roundMoney(price * l.amount);
        total += amount;
        insert << ++m_lineId << stay.number << room.code << typeName << stay.guest.name << stay.guest.phone << latin(g.code) << utf8(g.name)
               << fromList(QStringLiteral("unit"), g.unit) << price << l.amount << 1.0 << amount << m_clock->text(l.at) << latin(kOperator);
        if (!insert.exec(m_error))
            return false;
        ++m_summary.chargeLines;
    }
    // The sum is rounded once more, so adding many rounded amounts leaves no floating-point dust.
    total = roundMoney(total);
    return true;
}

// Checkout as the cashier does it: the bill, the stay's settlement columns, and for a paid bill the
// settlement row, the member's totals and the move of the stay and its lines into the archive.
bool Generator::depart(int roomIndex, Stamp at, bool forcePaid)
{
    // Room must hold a stay; only Departure events, whose room has one, call this.
    Room &room = m_rooms[static_cast<size_t>(roomIndex)];
    Stay &s = *room.stay;
    Member *member = s.guest.member >= 0 ? &m_members[static_cast<size_t>(s.guest.member)] : nullptr;
    // Only a member's bill can be charged to account: for other guests the choice stays on "收款".
    const bool paid = forcePaid || !member || !chance(12);
    // Charge lines run up to the checkout moment.
    const std::vector<Line> lines = makeLines(s, at);
    double other = 0;
    // Paid stays' lines go straight into the archive; unpaid ones stay in the live table.
    if (!writeLines(s, lines, room, paid ? *m_archivedLine : *m_liveLine, other))
        return false;

    const QString number = claim("JZ", at);
    // Days and room charge come from the billing module, by the same rules as a checkout at the
    // desk.
    const int days = chargedDays(*m_clock, s.arrival, at);
    const double roomCharge = roomChargeFor(s.price, s.extraBed, days);
    const double total = roundMoney(roomCharge + other);
    const double beforeWaiver = roundMoney(total - s.deposit);
    double waived = 0;
    if (beforeWaiver > 10 && chance(30))
        waived = static_cast<double>(std::llround(beforeWaiver * 100) % 1000) / 100.0; // the odd yuan and fen
    const double due = roundMoney(total - waived - s.deposit);
    // Members earn one point per 10 or per 100 of the total; if the code list lacks the rule, its
    // first entry is used, and a rule that reads as 0 gives no points.
    const QString pointsRule = member ? fromList(QStringLiteral("xftype"), chance(80) ? "10" : "100") : QString();
    const double points = member && pointsRule.toDouble() > 0 ? total / pointsRule.toDouble() : 0.0;
    QString payment, cashier;
    if (paid) {
        const int r = static_cast<int>(m_rng.bounded(100));
        // Members pay cash half the time, then 5 % card, 25 % WeChat, 18 % Alipay, 2 % cheque;
        // others pay 35 % cash, 20 % card, 25 % WeChat, 18 % Alipay, 2 % cheque.
        const char *kind = member && r < 50 ? "现金" : r < 35 ? "现金" : r < 55 ? "银行卡" : r < 80 ? "微信" : r < 98 ? "支付宝" : "支票";
        payment = fromList(QStringLiteral("sktype"), kind);
        cashier = pick(m_cashiers);
    }
    const QString checkoutText = m_clock->text(at);
    // Confirmation follows the checkout by 20..179 seconds but never passes the present.
    const Stamp confirmed = std::min(m_now, at + 20 + m_rng.bounded(160));

    Insert &stayInsert = paid ? *m_archivedStay : *m_liveStay;
    // Forty-five values: the 30 check-in columns, then 15 settlement columns ending in status 1
    // for paid or 2 for on account, with payment kind and cashier left empty on account.
    stayInsert << s.id << s.number << room.code << m_typeNames[static_cast<size_t>(room.type)] << s.listPrice << s.rate << s.price
               << (s.extraBed > 0 ? 1 : 0) << s.extraBed << s.deposit << (member ? 1 : 0) << (member ? member->card : QString())
               << (s.breakfast ? 1 : 0) << (s.wakeUp ? 1 : 0) << (s.confidential ? 1 : 0) << (s.vip ? 1 : 0) << s.guest.name << s.guest.phone
               << s.guest.unit << s.guest.source << s.guest.idType << s.guest.idCode << s.nights << s.guests << s.reservation << s.memo
               << m_clock->text(s.arrival) << s.clerk << latin(kOperator) << 1 << number << m_clock->text(confirmed) << checkoutText << days
               << roomCharge << other << total << waived << due << pointsRule << points << QString() << (paid ? 1 : 2) << payment << cashier;
    if (!stayInsert.exec(m_error))
        return false;

    if (paid) {
        double handed = due, change = 0;
        // Cash is handed over rounded up: 237 due takes a step of 100, so 300 handed and 63
        // change; 120 takes a step of 50, so 150 and 30. A bill covered by the deposit keeps
        // handed equal to the due amount and no change.
        if (payment == QStringLiteral("现金") && due > 0) {
            const double step = due > 200 ? 100.0 : 50.0;
            handed = std::ceil(due / step) * step;
            change = roundMoney(handed - due);
        }
        *m_settlement << number << checkoutText << room.code << s.number << s.guest.name << s.guest.phone << payment << cashier << due
                      << points << handed << change << QString() << latin(kOperator) << (member ? member->card : QString());
        if (!m_settlement->exec(m_error))
            return false;
        if (member) {
            // What the stay cost the guest, as checkout adds it: the deposit is no consumption.
            member->spend += roundMoney(total - waived);
            member->points += points;
        }
        // due may be negative when the deposit exceeded the bill, lowering the shift's income.
        m_shiftIncome += due;
        ++m_summary.settledStays;
    } else {
        ++m_summary.accountStays;
    }
    ++m_monthCheckouts;
    // The log gets the confirmation moment, not the checkout moment.
    if (Clock::dayOf(at) >= m_todayDay - 1 && !log(confirmed, "增加客房结帐记录！"))
        return false;
    room.lastCheckout = at;
    // Resetting the stay frees the room; the arrival loop may let it again the same day.
    room.stay.reset();
    return true;
}

bool Generator::handOver(Stamp at, const QString &shift)
{
    const double begin = m_cashInDrawer;
    const double income = roundMoney(m_shiftIncome);
    // Example: 534.50 in the drawer plus 700 of income gives 1234.50; floor((1234.50 - 500) / 100)
    // × 100 = 700 is paid in, leaving 534.50.
    const double available = roundMoney(begin + income);
    // Keep a float of 500 in the drawer, hand the rest in by the hundred; top up when short.
    double paidIn = std::max(0.0, std::floor((available - 500) / 100.0) * 100.0);
    double added = 0;
    // Negative availability, such as refunds of -120, gives nothing paid in and 200 added, leaving
    // 80; 300 available stays whole, as the paid-in amount is floored at 0.
    if (available - paidIn < 0)
        added = std::ceil(-(available - paidIn) / 100.0) * 100.0;
    const double end = roundMoney(available - paidIn + added);
    const QString to = m_clock->text(at);
    *m_handover << m_shiftStart << to << begin << income << paidIn << added << end << shift << pick(m_cashiers) << QString();
    if (!m_handover->exec(m_error))
        return false;
    m_cashInDrawer = end;
    m_shiftIncome = 0;
    // The next shift starts where this one ended; the first handover starts from the fixed initial
    // text.
    m_shiftStart = to;
    ++m_summary.handovers;
    // A handover and the next operator's login 40 seconds later.
    return log(at, "员工交班！") && log(at + 40, "操作员登录成功！");
}

// Every log line is written under the sample operator's name.
bool Generator::log(Stamp at, const char *text)
{
    *m_logLine << latin(kOperator) << utf8(text) << m_clock->text(at);
    return m_logLine->exec(m_error);
}

bool Generator::simulate()
{
    progress(QStringLiteral("生成 %1 天的历史营业…").arg(m_options.historyDays));
    const QStringList stay = columnList(kStayCheckInColumns) + columnList(kStaySettlementColumns);
    m_archivedStay = std::make_unique<Insert>(m_db, QStringLiteral("t_RuZhuDold"), stay);
    m_liveStay = std::make_unique<Insert>(m_db, QStringLiteral("t_RuZhuD"), stay);
    m_archivedLine = std::make_unique<Insert>(m_db, QStringLiteral("t_RuZhuDetailold"), columnList(kLineColumns));
    m_liveLine = std::make_unique<Insert>(m_db, QStringLiteral("t_RuZhuDetail"), columnList(kLineColumns));
    m_settlement = std::make_unique<Insert>(m_db, QStringLiteral("t_jieZ"), columnList(kSettlementColumns));
    m_closedReservation = std::make_unique<Insert>(m_db, QStringLiteral("t_YuDingDold"), columnList(kReservationColumns));
    m_handover = std::make_unique<Insert>(m_db, QStringLiteral("JiaoBanR"),
                                          columnList("F_fromDate,F_toDate,F_beginPrice,F_enterPrice,F_SJprice,F_BCprice,"
                                                     "F_endPrice,F_banCI,F_JBemp,F_memo1"));
    m_logLine = std::make_unique<Insert>(m_db, QStringLiteral("LogREC"), columnList("F_EmpName,F_OperType,F_OperDate"));
    // All eight statements are checked before the first row, so a missing table is reported before
    // anything is written.
    for (const auto *insert :
         {&m_archivedStay, &m_liveStay, &m_archivedLine, &m_liveLine, &m_settlement, &m_closedReservation, &m_handover, &m_logLine}) {
        if (!(*insert)->ready(m_error))
            return false;
    }
    // pick() on an empty pool has no valid index, so both pools must hold someone.
    if (m_clerks.isEmpty() || m_cashiers.isEmpty()) {
        m_error = QStringLiteral("示例员工中缺少前台或收银人员。");
        return false;
    }

    // The kind numbers order events at the same second: handover, then departure, then arrival.
    enum Kind { HandOver = 0, Departure = 1, Arrival = 2 };
    struct Event {
        Stamp at;
        int kind;
        int room;    // handover: 0, 1, 2 for the shift that ends
        Stamp until; // arrival: planned departure
        int nights;
        // Ties fall to kind, then to room index, so sorting gives the same sequence for the same
        // draws.
        bool operator<(const Event &o) const { return at != o.at ? at < o.at : kind != o.kind ? kind < o.kind : room < o.room; }
    };
    // Handover at 00:00 records the "中班" entry, at 08:00 "晚班", at 16:00 "早班", each taken from the
    // banci list or its first entry.
    const QString night = fromList(QStringLiteral("banci"), "晚班");
    const QString morning = fromList(QStringLiteral("banci"), "早班");
    const QString evening = fromList(QStringLiteral("banci"), "中班");
    std::vector<Event> events;
    events.reserve(m_rooms.size() * 2 + 3);
    // The scripted rooms of the first floor are kept free for the last days. The checked-out room's guest
    // leaves this morning, or yesterday when the hotel is seen just after midnight.
    const int lastScriptFree = m_todayDay - 2;
    // Under 40 minutes past midnight the scripted checkout cannot fall this morning, so it moves
    // to yesterday.
    const bool earlyMorning = Clock::secondOf(m_now) < 40 * 60;
    auto randomSecond = [this](int from, int length) {
        int s = from + static_cast<int>(m_rng.bounded(length));
        // Any whole-minute second moves by one, which also keeps departures and arrivals off the
        // 00:00, 08:00 and 16:00 handover instants.
        if (s % 60 == 0)
            ++s; // never on a handover's full hour
        return s;
    };

    // Today is played too, but only up to m_now.
    for (int day = 0; day <= m_todayDay; ++day) {
        events.clear();
        const bool history = day >= m_historyStart;
        // Handovers start with the history; warm-up income carries into the first one.
        if (history) {
            events.push_back({Clock::at(day, 0), HandOver, 0, 0, 0});
            events.push_back({Clock::at(day, 8 * kHour), HandOver, 1, 0, 0});
            events.push_back({Clock::at(day, 16 * kHour), HandOver, 2, 0, 0});
        }
        const double p = arrivalChance(day);
        for (int i = 0; i < static_cast<int>(m_rooms.size()); ++i) {
            Room &room = m_rooms[static_cast<size_t>(i)];
            Stamp free = Clock::at(day, 0);
            if (room.stay) {
                // A stay not ending today keeps the room busy all day.
                if (Clock::dayOf(room.stay->departure) != day)
                    continue;
                events.push_back({room.stay->departure, Departure, i, 0, 0});
                // A room freed by a departure can take a new guest only after it.
                free = room.stay->departure;
            }
            int nights = 0;
            Stamp arrival = 0;
            // Script 2 arrives yesterday for 3 nights and stays in house; script 3 arrives
            // yesterday for 1 night and checks out today, or two days ago when it is early
            // morning.
            if ((room.script == 2 && day == m_todayDay - 1) || (room.script == 3 && day == m_todayDay - (earlyMorning ? 2 : 1))) {
                nights = room.script == 2 ? 3 : 1;
                arrival = Clock::at(day, randomSecond(14 * kHour, 3 * kHour));
            }
            if (nights == 0) {
                if (m_rng.generateDouble() >= p)
                    continue;
                const int r = static_cast<int>(m_rng.bounded(100));
                // Nights: 45 % one, 25 % two, 13 % three, 7 % four, 6 % five or six, 4 % seven to
                // ten.
                nights = r < 45 ? 1
                    : r < 70    ? 2
                    : r < 83    ? 3
                    : r < 90    ? 4
                    : r < 96    ? 5 + static_cast<int>(m_rng.bounded(2))
                                : 7 + static_cast<int>(m_rng.bounded(4));
                if (day + nights < m_historyStart)
                    continue; // warm-up days only bring stays that reach into the history
                if (room.script >= 0 && day + nights >= lastScriptFree)
                    continue;
                // Random arrivals fall from 11:00 to just before 23:30.
                arrival = Clock::at(day, randomSecond(11 * kHour, 12 * kHour + 30 * 60));
            }
            // At least 30 and under 120 minutes after the room is free; past midnight the arrival
            // is dropped.
            arrival = std::max(arrival, free + 30 * 60 + m_rng.bounded(90 * 60));
            if (Clock::dayOf(arrival) != day)
                continue;
            // Planned departure between 07:00 and 12:30 on the last day.
            Stamp departure = Clock::at(day + nights, randomSecond(7 * kHour, 5 * kHour + 30 * 60));
            if (room.script == 3 && !earlyMorning) {
                // Ten minutes before now but no later than 10:20:34: at 09:15 the guest leaves at
                // 09:05, at 15:00 at 10:20:34.
                int second = std::min(Clock::secondOf(m_now) - 10 * 60, 10 * kHour + 1234);
                if (second % 60 == 0)
                    --second; // never on a handover's full hour
                departure = Clock::at(m_todayDay, second);
            }
            events.push_back({arrival, Arrival, i, departure, nights});
        }
        std::sort(events.begin(), events.end());
        for (const Event &e : events) {
            // Events are sorted, so everything from here on lies in the future; unplayed
            // departures leave guests in house.
            if (e.at > m_now)
                break;
            bool ok = true;
            switch (e.kind) {
            case HandOver: ok = handOver(e.at, e.room == 0 ? evening : e.room == 1 ? night : morning); break;
            // The scripted checkout room always pays, so it leaves nothing on account.
            case Departure: ok = depart(e.room, e.at, m_rooms[static_cast<size_t>(e.room)].script == 3); break;
            case Arrival:
                ok = arrive(e.room, e.at, e.until, e.nights);
                // The scripted in-house stay gets at least three charge lines at the end.
                if (ok && m_rooms[static_cast<size_t>(e.room)].script == 2)
                    m_rooms[static_cast<size_t>(e.room)].stay->minLines = 3;
                break;
            }
            if (!ok)
                return false;
        }
        const QDate date = m_clock->date(day);
        // Reports each month's counts on its last day and today; warm-up months are counted but
        // not reported.
        if (day == m_todayDay || date.addDays(1).month() != date.month()) {
            if (day >= m_historyStart || day == m_todayDay)
                progress(QStringLiteral("历史营业 %1：入住 %2 笔，结帐 %3 笔")
                             .arg(date.toString(QStringLiteral("yyyy年MM月")))
                             .arg(m_monthArrivals)
                             .arg(m_monthCheckouts));
            m_monthArrivals = 0;
            m_monthCheckouts = 0;
        }
    }
    return true;
}

bool Generator::writeLiveState()
{
    progress(QStringLiteral("写入今日房态、在住客人和预订…"));
    const QStringList checkIn = columnList(kStayCheckInColumns);
    Insert inHouse(m_db, QStringLiteral("t_RuZhuD"), checkIn);
    Insert pending(m_db, QStringLiteral("t_YuDingD"), columnList(kReservationColumns));
    SqlQuery status(m_db, QStringLiteral("update t_KFinfo set F_status = :s where F_KFcode = :c"));
    const Stamp todayStart = Clock::at(m_todayDay, 0);
    for (Room &room : m_rooms) {
        if (room.stay) {
            Stay &s = *room.stay;
            const Member *member = s.guest.member >= 0 ? &m_members[static_cast<size_t>(s.guest.member)] : nullptr;
            // In-house rows get only the check-in columns, with status 0.
            inHouse << s.id << s.number << room.code << m_typeNames[static_cast<size_t>(room.type)] << s.listPrice << s.rate << s.price
                    << (s.extraBed > 0 ? 1 : 0) << s.extraBed << s.deposit << (member ? 1 : 0) << (member ? member->card : QString())
                    << (s.breakfast ? 1 : 0) << (s.wakeUp ? 1 : 0) << (s.confidential ? 1 : 0) << (s.vip ? 1 : 0) << s.guest.name
                    << s.guest.phone << s.guest.unit << s.guest.source << s.guest.idType << s.guest.idCode << s.nights << s.guests
                    << s.reservation << s.memo << m_clock->text(s.arrival) << s.clerk << latin(kOperator) << 0;
            if (!inHouse.exec(m_error))
                return false;
            double other = 0;
            // Lines for the open stay run up to the present and stay in the live table.
            if (!writeLines(s, makeLines(s, m_now), room, *m_liveLine, other))
                return false;
            ++m_summary.inHouseStays;
            room.status = 2;
        } else if (room.script >= 0) {
            // Scripted rooms show their script number as their state.
            room.status = room.script;
        } else if (room.lastCheckout >= todayStart) {
            // Housekeeping makes most rooms up within a few hours of the checkout.
            room.status = chance(m_now - room.lastCheckout < 3 * kHour ? 80 : 15) ? 3 : 0;
        } else {
            const int r = static_cast<int>(m_rng.bounded(100));
            // Rooms not let today: 10 % booked, 3 % state 4, 2 % state 5, the rest 0.
            room.status = r < 10 ? 1 : r < 13 ? 4 : r < 15 ? 5 : 0;
        }
        // Every booked room, scripted or drawn, gets a pending reservation.
        if (room.status == 1) {
            // Booked in the last days for an arrival later today or tomorrow.
            const Guest guest = makeGuest(true, true);
            const Stamp booked = std::max<Stamp>(0, m_now - kHour - m_rng.bounded(3 * kDay));
            // Expected between 14:00 and 19:59 today, or tomorrow at that time when already past.
            Stamp expected = Clock::at(m_todayDay, 14 * kHour + 60 * static_cast<int>(m_rng.bounded(360)));
            if (expected <= m_now)
                expected += kDay;
            if (!writeReservation(pending, ++m_reservationId, claim("YD", booked), room, guest, booked, expected,
                                  1 + static_cast<int>(m_rng.bounded(3)), 1)
                || !log(booked, "增加客房预订记录！"))
                return false;
        }
        // Rows already hold 0, so only other states need an update.
        if (room.status != 0) {
            status.bind(QStringLiteral(":s"), room.status).bind(QStringLiteral(":c"), room.code);
            if (!status.exec()) {
                m_error = QStringLiteral("更新客房状态失败：%1").arg(status.error());
                return false;
            }
        }
    }

    progress(QStringLiteral("更新会员累计消费和积分…"));
    SqlQuery totals(m_db, QStringLiteral("update t_member set F_hyXF = :xf, F_hyJF = :jf where F_hycode = :c"));
    for (const Member &m : m_members) {
        // Members with no paid stay keep the opening values written with their row.
        if (m.spend == 0 && m.points == 0)
            continue;
        // Opening value plus every paid stay, as checkout adds them.
        totals.bind(QStringLiteral(":xf"), roundMoney(m.openingSpend + m.spend))
            .bind(QStringLiteral(":jf"), m.openingPoints + m.points)
            .bind(QStringLiteral(":c"), m.card);
        if (!totals.exec()) {
            m_error = QStringLiteral("更新会员累计消费失败：%1").arg(totals.error());
            return false;
        }
    }
    return true;
}

bool Generator::writeCounters()
{
    progress(QStringLiteral("写入单据编号计数…"));
    // Counters already stored are kept unless this run went higher.
    std::map<QString, qint64> stored;
    SqlQuery read(m_db, QStringLiteral("select F_key, F_last from doc_counter"));
    if (!read.exec()) {
        m_error = QStringLiteral("读取单据编号计数失败：%1").arg(read.error());
        return false;
    }
    while (read.next())
        stored[read.text(0)] = read.value(1).toLongLong();
    SqlQuery insert(m_db, QStringLiteral("insert into doc_counter(F_key, F_last) values(:k, :v)"));
    SqlQuery update(m_db, QStringLiteral("update doc_counter set F_last = :v where F_key = :k"));
    for (auto it = m_counters.cbegin(); it != m_counters.cend(); ++it) {
        const auto found = stored.find(it.key());
        // Only raises a counter: a stored value at or above this run's serial is left alone.
        if (found != stored.end() && found->second >= it.value())
            continue;
        // Keys new to the table are inserted, known ones updated.
        SqlQuery &q = found == stored.end() ? insert : update;
        q.bind(QStringLiteral(":k"), it.key()).bind(QStringLiteral(":v"), it.value());
        if (!q.exec()) {
            m_error = QStringLiteral("写入单据编号计数失败：%1").arg(q.error());
            return false;
        }
    }
    return true;
}

// The history tables take millions of rows: their indexes are built once at the end, from the schema's
// own declarations, which is several times cheaper than keeping them up to date row by row. It all
// happens inside the one transaction, so a failure leaves the indexes as they were.
bool Generator::setHistoryIndexes(bool present)
{
    static const char *const tables[] = {"t_RuZhuDold", "t_RuZhuDetailold", "t_jieZ", "t_YuDingDold"};
    if (present)
        progress(QStringLiteral("建立历史数据索引…"));
    for (const char *name : tables) {
        // Tables the schema does not declare are skipped.
        const Table *table = findTable(latin(name));
        if (!table)
            continue;
        if (present) {
            // Runs the schema's statements for the table except the first, rebuilding the indexes
            // that were dropped.
            const QStringList statements = createStatements(*table, m_db.engine()).mid(1);
            for (const QString &sql : statements) {
                if (!m_db.exec(sql, &m_error)) {
                    m_error = QStringLiteral("建立 %1 的索引失败（可能有重复的单号）：%2").arg(table->name, m_error);
                    return false;
                }
            }
        } else {
            // Drops each declared index; DROP INDEX IF EXISTS tolerates one already missing.
            for (const Index &ix : table->indexes) {
                if (!m_db.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(ix.name), &m_error))
                    return false;
            }
        }
    }
    return true;
}

// Stays, lines and reservations carry keys handed out here, also those written straight into the
// archive; the live tables' key counters move past them so that moving a row later never clashes.
bool Generator::advanceSequences()
{
    struct Sequence {
        const char *table;
        qint64 last;
    };
    const Sequence sequences[] = {{"t_RuZhuD", m_stayId}, {"t_RuZhuDetail", m_lineId}, {"t_YuDingD", m_reservationId}};
    for (const Sequence &s : sequences) {
        // A table that got no key leaves its sequence alone.
        if (s.last <= 0)
            continue;
        QString error;
        if (m_db.isSqlite()) {
            // Raises the SQLite sequence only when it is lower, then adds the row if the table has
            // none yet; the second step runs only when the first succeeded.
            Result r = runStatement(m_db, QStringLiteral("update sqlite_sequence set seq = :v where name = :n and seq < :w"),
                                    {{QStringLiteral(":v"), s.last}, {QStringLiteral(":n"), latin(s.table)}, {QStringLiteral(":w"), s.last}});
            if (r.ok)
                r = runStatement(
                    m_db,
                    QStringLiteral("insert into sqlite_sequence(name, seq) select :n, :v "
                                   "where not exists (select 1 from sqlite_sequence where name = :m)"),
                    {{QStringLiteral(":n"), latin(s.table)}, {QStringLiteral(":v"), s.last}, {QStringLiteral(":m"), latin(s.table)}});
            error = r.detail;
        } else {
            // On PostgreSQL the serial of the lower-cased table's f_id column is set to the last
            // key; an empty detail means success.
            error = readValue(m_db, QStringLiteral("select setval(pg_get_serial_sequence(:t, 'f_id'), :v)"),
                              {{QStringLiteral(":t"), latin(s.table).toLower()}, {QStringLiteral(":v"), s.last}})
                        .detail;
        }
        if (!error.isEmpty()) {
            m_error = QStringLiteral("调整 %1 的编号序列失败：%2").arg(latin(s.table), error);
            return false;
        }
    }
    return true;
}

// One long write on SQLite: a large page cache, and a rollback journal instead of WAL while it runs.
// Pages added to a file need no journal copy, where WAL would write every page twice.
class SqliteBulkWrite {
public:
    explicit SqliteBulkWrite(Database &db) : m_db(db)
    {
        // Only for SQLite outside any transaction; otherwise nothing is changed or restored.
        if (!db.isSqlite() || db.transactionDepth() > 0)
            return;
        const Read<QVariant> cache = readValue(db, QStringLiteral("PRAGMA cache_size"));
        const Read<QVariant> journal = readValue(db, QStringLiteral("PRAGMA journal_mode"));
        // If either setting cannot be read, nothing is changed, so the destructor restores
        // nothing.
        if (!cache || !journal)
            return;
        m_cacheSize = cache->toString();
        m_journalMode = journal->toString().toLower();
        m_active = true;
        // A negative cache_size counts kibibytes in SQLite, so this asks for 256 MiB.
        db.exec(QStringLiteral("PRAGMA cache_size = -262144"));
        if (m_journalMode == QLatin1String("wal"))
            db.exec(QStringLiteral("PRAGMA journal_mode = DELETE")); // refused while other connections read: fine
    }
    ~SqliteBulkWrite()
    {
        // Restores only what the constructor saved and changed.
        if (!m_active)
            return;
        // Both values come from the engine itself; journal modes are plain words.
        if (m_journalMode == QLatin1String("wal"))
            m_db.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        // The saved cache size is set back only when it reads as a whole number.
        bool ok = false;
        const int pages = m_cacheSize.toInt(&ok);
        if (ok)
            m_db.exec(QStringLiteral("PRAGMA cache_size = %1").arg(pages));
    }
    SqliteBulkWrite(const SqliteBulkWrite &) = delete;
    SqliteBulkWrite &operator=(const SqliteBulkWrite &) = delete;

private:
    Database &m_db;
    bool m_active = false;
    QString m_cacheSize;
    QString m_journalMode;
};

} // namespace

Read<SampleSummary> fillSampleHotel(Database &db, const SampleOptions &options)
{
    SampleSummary summary;
    SqliteBulkWrite bulk(db);
    Transaction tx(db);
    if (!tx.isActive())
        return Read<SampleSummary>::error(QStringLiteral("无法开始事务：%1").arg(tx.error()), tx.error());
    {
        // The generator and its prepared statements live in this block and are destroyed before
        // the commit.
        Generator generator(db, options, summary);
        const Result generated = generator.run();
        if (!generated.ok) {
            // Any failure rolls back the whole sample, so the database stays empty.
            tx.rollback();
            return Read<SampleSummary>::from(generated);
        }
    }
    if (options.progress)
        options.progress(QStringLiteral("提交数据…"));
    QString problem;
    // A failed commit returns the engine's message as both text and detail.
    if (!tx.commit(&problem))
        return Read<SampleSummary>::error(QStringLiteral("提交失败：%1").arg(problem), problem);
    return Read<SampleSummary>::of(summary);
}

} // namespace hotel
