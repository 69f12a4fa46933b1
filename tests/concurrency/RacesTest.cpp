// Desks racing on one database: this program starts copies of itself, each copy opens its own
// connection, waits until every copy is ready and then saves through the program's services at the
// same moment. A race is a desk function (what one copy does) plus a test that starts the copies
// and checks what they reported and what the database holds.
#include "billing/Settlement.h"
#include "billing/ShiftHandover.h"
#include "catalogue/CodeTrees.h"
#include "data/DataCheck.h"
#include "data/Database.h"
#include "data/Formats.h"
#include "data/Schema.h"
#include "data/SqlQuery.h"
#include "frontdesk/CheckIn.h"
#include "members/CardOperations.h"
#include "members/Members.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace hotel::test {
namespace {

// What a copy is told through its environment.
const char *const kRoleVariable = "HOTEL_RACE_ROLE";
// Either a PostgreSQL URL (it contains "://") or a database file path; openAddress tells the two
// apart.
const char *const kAddressVariable = "HOTEL_RACE_DB";
// The copy's desk index, 0 to count - 1. Desk roles use it to pick rooms, names and directions.
const char *const kDeskVariable = "HOTEL_RACE_DESK";
// Lets the starting test pick the report lines out of the copy's other output, such as gtest's
// own.
const QString kReportPrefix = QStringLiteral("race: ");
// Status 0 marks a vacant room, the same value that addRooms inserts.
const QString kVacantRoomSql = QStringLiteral("select F_KFcode from t_KFinfo where F_status = 0 order by F_KFcode");

// One line to the starting test, flushed at once so a killed copy has told all it did.
void report(const QString &line)
{
    // Prefixed so readLines keeps it. Flushed at once so that a copy killed right afterwards has
    // still delivered the line.
    std::fprintf(stdout, "%s%s\n", qUtf8Printable(kReportPrefix), qUtf8Printable(line));
    std::fflush(stdout);
}

// ---- what one desk does -------------------------------------------------------------------------

struct Desk {
    // The copy's own connection, owned by the Run test and alive until the save part returns, so
    // roles may capture the desk by reference.
    Database &db;
    int index;
};
// Runs before the start signal (loading what the window would show), returns the saving part.
using DeskRole = std::function<std::function<void()>(Desk &)>;

// Parses with kDateTimeFormat. The role table relies on this for the fixed moments of the
// month-start races.
QDateTime at(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QString::fromLatin1(kDateTimeFormat));
}

// Room and stay price are 200, the price of room type 001 inserted in RaceTest::SetUp. Guest and
// operator names carry the desk index so each desk's stays can be told apart.
StayForm guestForm(const QString &room, int desk)
{
    StayForm form;
    form.number = QStringLiteral("RZ000000001"); // as shown; the save claims the real number
    form.room = room;
    form.roomType = QStringLiteral("标准间");
    form.roomPrice = form.stayPrice = 200;
    form.guestName = QStringLiteral("客人%1").arg(desk);
    form.operatorName = QStringLiteral("desk%1").arg(desk);
    return form;
}

// An accepted check-in reports "ok <number> <room>"; expectAllStored takes the second field as the
// stay number.
void reportCheckIn(const Result &r, const QString &room)
{
    report(r.ok ? QStringLiteral("ok %1 %2").arg(r.number, room) : QStringLiteral("refused %1").arg(r.message));
}

// Check-ins into the desk's own rooms, one per moment given (so a run can cross a month's start).
DeskRole checkInsAt(std::vector<QDateTime> moments)
{
    // The loading part has nothing to load here and returns the saving part at once. Room numbers
    // are desk * 100 + i + 1000, so desk 3's third check-in goes to 1302, inside the six rooms the
    // test adds from 1300.
    return [moments](Desk &desk) -> std::function<void()> {
        return [&desk, moments] {
            for (size_t i = 0; i < moments.size(); ++i) {
                const QString room = QStringLiteral("%1").arg(desk.index * 100 + static_cast<int>(i) + 1000);
                // The given moment is used for the stay. The month tests show that it sets both
                // the stay's time and the month of its number.
                const DeskContext context{QStringLiteral("desk%1").arg(desk.index), false, moments[i]};
                reportCheckIn(saveCheckIn(desk.db, guestForm(room, desk.index), CheckInMode::BoardVacant, context), room);
            }
        };
    };
}

DeskRole checkInSameRoom()
{
    return [](Desk &desk) -> std::function<void()> {
        return [&desk] {
            // All desks target room 1000, so at most one can board it.
            reportCheckIn(saveCheckIn(desk.db, guestForm(QStringLiteral("1000"), desk.index), CheckInMode::BoardVacant,
                                      {QStringLiteral("desk%1").arg(desk.index), false, {}}),
                          QStringLiteral("1000"));
        };
    };
}

// Bills the stay as of now from openingBill and sets the cash handed over equal to the amount due.
Settlement cashSettlement(const CheckoutData &data)
{
    Settlement s;
    s.stayCode = data.stay.stayCode;
    s.checkoutAt = QDateTime::currentDateTime();
    s.amounts = openingBill(data, s.checkoutAt);
    s.paymentKind = kCashPaymentText;
    s.cashier = QStringLiteral("admin");
    s.handedOver = s.amounts.amountDue;
    s.operatorName = QStringLiteral("admin");
    return s;
}

void reportSettlement(const SettledStay &settled, const QString &stay)
{
    const Result &r = settled.result;
    // "settled <number> <stay>": the kill test reads the settlement number and stay code back from
    // these fields.
    report(r.ok ? QStringLiteral("settled %1 %2").arg(r.number, stay) : QStringLiteral("refused %1").arg(r.message));
}

// Every desk has the checkout of room 1000 open and confirms it at once.
DeskRole settleSameStay()
{
    return [](Desk &desk) -> std::function<void()> {
        // Loaded before the start signal, so every desk holds the same unsettled view of the stay.
        // A shared_ptr lets the copyable std::function carry it.
        auto data = std::make_shared<CheckoutData>(loadCheckout(desk.db, QStringLiteral("1000")));
        return [&desk, data] {
            // A desk that could not load the stay reports "failed". That is neither the winner nor
            // a refusal, so expectOneWinner's counts catch it.
            if (!data->result.ok) {
                report(QStringLiteral("failed %1").arg(data->result.message));
                return;
            }
            reportSettlement(settleStay(desk.db, cashSettlement(*data)), data->stay.stayCode);
        };
    };
}

// Checks in, settles and frees rooms until it is killed (or, should the test itself die, for a minute).
DeskRole saveUntilKilled()
{
    return [](Desk &desk) -> std::function<void()> {
        return [&desk] {
            const DeskContext context{QStringLiteral("desk%1").arg(desk.index), false, {}};
            QElapsedTimer alive;
            alive.start();
            // Caps a copy at one minute in case no test is left to kill it.
            while (alive.elapsed() < 60000) {
                // Vacant rooms are read again on every pass, because the other copy changes them
                // too.
                SqlQuery vacant(desk.db, kVacantRoomSql);
                QStringList rooms;
                if (vacant.exec())
                    while (vacant.next())
                        rooms << vacant.text(0);
                if (rooms.isEmpty()) {
                    // Every room was left checked out: clean them, as the housekeeper would.
                    runStatement(desk.db, QStringLiteral("update t_KFinfo set F_status = 0 where F_status = 3"));
                    continue;
                }
                // Both copies may pick the same room. The loser's check-in is refused and the loop
                // simply tries again.
                const QString room = rooms[QRandomGenerator::global()->bounded(rooms.size())];
                const Result in = saveCheckIn(desk.db, guestForm(room, desk.index), CheckInMode::BoardVacant, context);
                if (!in.ok)
                    continue;
                // Settles the stay just checked in, so the kill can land in a check-in, a
                // settlement or anywhere between.
                const CheckoutData data = loadCheckout(desk.db, room);
                if (data.result.ok)
                    reportSettlement(settleStay(desk.db, cashSettlement(data)), data.stay.stayCode);
            }
        };
    };
}

// The cash desk's busy day. Desk 0 hands over again and again; the other desks check guests in with
// a deposit, change some deposits, and check them out (paid or on account) with a checkout time set
// back by up to a day, each in rooms of its own.
DeskRole saveWhileHandingOver()
{
    return [](Desk &desk) -> std::function<void()> {
        return [&desk] {
            QRandomGenerator *random = QRandomGenerator::global();
            if (desk.index == 0) {
                // Desk 0 stops after 12 accepted handovers or 200 attempts, whichever comes first.
                for (int handed = 0, tries = 0; handed < 12 && tries < 200; ++tries) {
                    const HandoverOpening o = openHandover(desk.db, QDateTime::currentDateTime());
                    HandoverEntry e;
                    e.shiftName = QStringLiteral("早班");
                    e.employee = QStringLiteral("desk0");
                    const HandoverRecord r = recordHandover(desk.db, o, e);
                    if (r.result.ok)
                        ++handed;
                    else if (!r.periodChanged)
                        report(QStringLiteral("failed handover %1 %2").arg(r.result.message, r.result.detail));
                    // Pause of 5 to 29 ms, so handovers fall at different points of the other
                    // desks' saves.
                    QThread::msleep(random->bounded(5, 30));
                }
                return;
            }
            // Saving desks 1 to 4 use only their own room, desk * 100 + 1000, which the test adds.
            const QString room = QString::number(desk.index * 100 + 1000);
            const DeskContext context{QStringLiteral("desk%1").arg(desk.index), false, {}};
            for (int i = 0; i < 8; ++i) {
                // Frees the desk's room if the previous pass left it checked out.
                runStatement(desk.db, QStringLiteral("update t_KFinfo set F_status = 0 where F_KFcode = :r and F_status = 3"),
                             {{QStringLiteral(":r"), room}});
                StayForm form = guestForm(room, desk.index);
                // A deposit from 0.0001 to 499.9999 in four-decimal steps, since bounded's upper
                // limit is excluded.
                form.deposit = random->bounded(1, 5000000) / 10000.0;
                const Result in = saveCheckIn(desk.db, form, CheckInMode::BoardVacant, context);
                if (!in.ok) {
                    report(QStringLiteral("failed check-in %1 %2").arg(in.message, in.detail));
                    continue;
                }
                // On even passes the stored stay is reloaded and saved again in Edit mode with a
                // new deposit, which may be 0.
                if (i % 2 == 0) {
                    if (const Read<StayForm> loaded = loadStayForm(desk.db, in.id)) {
                        StayForm edit = *loaded;
                        edit.deposit = random->bounded(0, 5000000) / 10000.0;
                        const Result changed = saveCheckIn(desk.db, edit, CheckInMode::Edit, context);
                        if (!changed.ok)
                            report(QStringLiteral("failed deposit change %1 %2").arg(changed.message, changed.detail));
                    }
                }
                const CheckoutData data = loadCheckout(desk.db, room);
                if (!data.result.ok) {
                    report(QStringLiteral("failed checkout %1").arg(data.result.message));
                    continue;
                }
                Settlement s = cashSettlement(data);
                // The checkout time is set back by up to a day, so settlements may fall before
                // handovers already recorded.
                s.checkoutAt = QDateTime::currentDateTime().addSecs(-random->bounded(0, 86400));
                // The amount due is replaced by a value from -100 to 499.9999, which may be
                // negative.
                s.amounts.amountDue = random->bounded(-1000000, 5000000) / 10000.0;
                // Passes 2 and 5 are charged to the account instead of paid in cash.
                if (i % 3 == 2)
                    s.kind = SettlementKind::ChargedToAccount;
                const SettledStay settled = settleStay(desk.db, s);
                if (!settled.result.ok)
                    report(QStringLiteral("failed settlement %1 %2").arg(settled.result.message, settled.result.detail));
            }
        };
    };
}

// Every desk adds a child below the goods type 001 at once.
DeskRole addChildToOneNode()
{
    return [](Desk &desk) -> std::function<void()> {
        return [&desk] {
            // Every desk adds a child under goods type 001. A success reports "ok <code>", which
            // expectAllStored checks for distinct codes.
            const TreeNodeSaved saved = addTreeNode(desk.db, kGoodsTreeKind, QStringLiteral("001"), TreeAdd::Child,
                                                    QStringLiteral("\\\\客房服务"), QStringLiteral("子类%1").arg(desk.index));
            report(saved.result.ok ? QStringLiteral("ok %1").arg(saved.code)
                                   : QStringLiteral("refused %1 %2").arg(saved.result.message, saved.result.detail));
        };
    };
}

// Half the desks move money from card A001 to A002, the other half back, one unit at a time.
DeskRole oppositeTransfers()
{
    return [](Desk &desk) -> std::function<void()> {
        return [&desk] {
            // Even desks move from A001 to A002 and odd desks move back. With 4 desks, two run
            // each way.
            const bool forth = desk.index % 2 == 0;
            for (int i = 0; i < 20; ++i) {
                const Result r = transferBalance(desk.db,
                                                 {forth ? QStringLiteral("A001") : QStringLiteral("A002"),
                                                  forth ? QStringLiteral("A002") : QStringLiteral("A001"), 1,
                                                  QStringLiteral("desk%1").arg(desk.index)});
                report(r.ok ? QStringLiteral("moved") : QStringLiteral("refused %1 %2").arg(r.message, r.detail));
            }
        };
    };
}

// Every desk issues the same new card number at once.
DeskRole sameNewCard()
{
    return [](Desk &desk) -> std::function<void()> {
        return [&desk] {
            MemberForm f;
            f.name = QStringLiteral("会员%1").arg(desk.index);
            f.level = QStringLiteral("非会员");
            // Every desk uses card 9001, so at most one save can store it.
            f.card = QStringLiteral("9001");
            f.kind = 0;
            f.operatorName = QStringLiteral("desk%1").arg(desk.index);
            const Result r = saveMember(desk.db, f, 0);
            report(r.ok ? QStringLiteral("ok 9001") : QStringLiteral("refused %1").arg(r.message));
        };
    };
}

// Each race's desk, by the name the starting test passes on.
const std::map<QString, DeskRole> &deskRoles()
{
    // Built once per copy. The keys are the role names that the race tests pass through the
    // environment.
    static const std::map<QString, DeskRole> roles{
        {QStringLiteral("checkInSameRoom"), checkInSameRoom()},
        {QStringLiteral("settleSameStay"), settleSameStay()},
        {QStringLiteral("firstCheckInOfAMonth"), checkInsAt({at("2027-01-01 00:00:00")})},
        {QStringLiteral("checkInsAcrossAMonthStart"),
         checkInsAt({at("2026-11-30 23:59:57"), at("2026-11-30 23:59:58"), at("2026-11-30 23:59:59"), at("2026-12-01 00:00:00"),
                     at("2026-12-01 00:00:01"), at("2026-12-01 00:00:02")})},
        {QStringLiteral("saveUntilKilled"), saveUntilKilled()},
        {QStringLiteral("saveWhileHandingOver"), saveWhileHandingOver()},
        {QStringLiteral("addChildToOneNode"), addChildToOneNode()},
        {QStringLiteral("oppositeTransfers"), oppositeTransfers()},
        {QStringLiteral("sameNewCard"), sameNewCard()},
    };
    return roles;
}

// An address containing "://" is parsed as a PostgreSQL URL, anything else is taken as a file
// path. holder owns the connection and out points at it. The result is whether it opened.
bool openAddress(const QString &address, Database *&out, std::unique_ptr<Database> &holder)
{
    DataSource source;
    if (address.contains(QLatin1String("://"))) {
        if (!parsePostgresUrl(address, source, nullptr))
            return false;
    } else {
        source.filePath = address;
    }
    holder = std::make_unique<Database>(source);
    out = holder.get();
    return holder->open();
}

// The copy's side: only run when the starting test asks for it.
TEST(DISABLED_RaceDesk, Run)
{
    // Disabled, so normal runs skip it. Desks starts it in each copy with
    // --gtest_also_run_disabled_tests and a filter naming only this test.
    const QString role = qEnvironmentVariable(kRoleVariable);
    const auto found = deskRoles().find(role);
    ASSERT_NE(found, deskRoles().end()) << "unknown race role " << role.toStdString();
    std::unique_ptr<Database> holder;
    Database *db = nullptr;
    ASSERT_TRUE(openAddress(qEnvironmentVariable(kAddressVariable), db, holder));
    Desk desk{*db, qEnvironmentVariableIntValue(kDeskVariable)};
    // Runs the role's loading part before "ready", so the load is not part of the race.
    const std::function<void()> save = found->second(desk);
    report(QStringLiteral("ready"));
    char go[16];
    // Blocks until the starting test writes "go". If stdin reaches end-of-file instead, the copy
    // fails.
    ASSERT_NE(std::fgets(go, sizeof go, stdin), nullptr);
    // The copy's exit code, read by finish, is zero only if no assertion in this test failed.
    save();
}

// ---- the starting test's side -------------------------------------------------------------------

class Desks {
public:
    // Starts count copies of this same executable. Each copy learns its role, its database address
    // and its desk index from the environment.
    Desks(const QString &role, const QString &address, int count)
    {
        for (int i = 0; i < count; ++i) {
            auto p = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kRoleVariable), role);
            env.insert(QString::fromLatin1(kAddressVariable), address);
            env.insert(QString::fromLatin1(kDeskVariable), QString::number(i));
            p->setProcessEnvironment(env);
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=DISABLED_RaceDesk.Run")});
            m_processes.push_back(std::move(p));
        }
        // One list of report lines per copy, indexed like m_processes.
        m_lines.resize(m_processes.size());
    }

    // Waits until every copy has its connection and its window's data, then lets all of them save.
    bool start()
    {
        // Reads each copy's output until it has reported "ready". start fails if a copy writes
        // nothing for 30 s.
        for (size_t i = 0; i < m_processes.size(); ++i)
            while (!m_lines[i].contains(QStringLiteral("ready"))) {
                if (!m_processes[i]->waitForReadyRead(30000))
                    return false;
                readLines(i);
            }
        // "go" is written only after every copy is ready, so all the saves start together.
        for (auto &p : m_processes)
            p->write("go\n");
        for (auto &p : m_processes)
            p->waitForBytesWritten(5000);
        return true;
    }

    // Every report of every copy after "ready"; false when one did not end well in time.
    bool finish(QStringList &reports)
    {
        bool ok = true;
        for (size_t i = 0; i < m_processes.size(); ++i) {
            // A copy ended well only if it finished within 60 s with exit code 0.
            const bool ended = m_processes[i]->waitForFinished(60000) && m_processes[i]->exitCode() == 0;
            readLines(i);
            // mid(1) drops "ready", the first report line of every copy.
            reports << m_lines[i].mid(1);
            if (!ended)
                reports << QString::fromUtf8(m_processes[i]->readAllStandardError());
            ok = ok && ended;
        }
        return ok;
    }

    // SIGKILL, wherever the copies are, then what they had reported.
    QStringList kill()
    {
        QStringList reports;
        for (size_t i = 0; i < m_processes.size(); ++i) {
            m_processes[i]->kill();
            // Waits for the killed copy, so its buffered output can still be read.
            m_processes[i]->waitForFinished(10000);
            readLines(i);
            reports << m_lines[i].mid(1);
        }
        return reports;
    }

private:
    void readLines(size_t i)
    {
        // Drains what is buffered; only lines with the report prefix are kept, without the prefix.
        const QStringList lines = QString::fromUtf8(m_processes[i]->readAllStandardOutput()).split(QLatin1Char('\n'));
        for (const QString &line : lines)
            if (line.startsWith(kReportPrefix))
                m_lines[i] << line.mid(kReportPrefix.size());
    }

    std::vector<std::unique_ptr<QProcess>> m_processes;
    std::vector<QStringList> m_lines;
};

class RaceTest : public DbTest {
protected:
    // Default number of copies in a race.
    static constexpr int kDesks = 8;

    void SetUp() override
    {
        DbTest::SetUp();
        // Floor 01 and room type 001 at price 200, which every room added by addRooms refers to.
        ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into t_LCinfo(F_code,F_name) values('01','一楼')")));
        ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into t_KFtype(F_code,F_name,F_price) values('001','标准间',200)")));
    }

    // Rooms 1000, 1001, ... all vacant.
    void addRooms(int first, int count)
    {
        // All rooms are inserted in one transaction, so the copies see either none or all of them.
        Transaction tx(db());
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(runStatement(db(),
                                     QStringLiteral("insert into t_KFinfo(F_KFcode,F_LXcode,F_LCcode,F_status) "
                                                    "values(:r,'001','01',0)"),
                                     {{QStringLiteral(":r"), QString::number(first + i)}}));
        ASSERT_TRUE(tx.commit());
    }

    // Starts the desks, lets them save at once and returns their reports.
    QStringList race(const QString &role, int desks = kDesks)
    {
        // The copies reach the test's database through its address.
        Desks copies(role, fresh().address(), desks);
        EXPECT_TRUE(copies.start()) << "the desks did not get ready";
        QStringList reports;
        EXPECT_TRUE(copies.finish(reports)) << reports.join(QLatin1Char('\n')).toStdString();
        return reports;
    }

    // Always binds :v, even when the SQL has no such parameter. It is also used for sums, returned
    // as whole numbers.
    qint64 count(const QString &sql, const QVariant &value = {})
    {
        const Read<QVariant> r = readValue(db(), sql, {{QStringLiteral(":v"), value}});
        EXPECT_FALSE(r.failed()) << r.detail.toStdString();
        return r.value.toLongLong();
    }

    // Runs the schema and data checks; any finding fails the test and is printed.
    void expectConsistent()
    {
        const QStringList findings = checkSchema(db()) + checkData(db());
        EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
    }
};

QStringList withPrefix(const QStringList &reports, const QString &prefix)
{
    // The prefix is escaped and anchored, so only lines that begin with it literally match.
    return reports.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(prefix)));
}

// One desk wins; every other desk gets the refusal, never a failure.
void expectOneWinner(const QStringList &reports, const QString &winner, const QString &refusal)
{
    // Exactly one winner line, and every other line a refusal, so a "failed" line breaks the
    // count.
    EXPECT_EQ(withPrefix(reports, winner).size(), 1) << reports.join(QLatin1Char('\n')).toStdString();
    const QStringList refused = withPrefix(reports, QStringLiteral("refused "));
    EXPECT_EQ(refused.size(), reports.size() - 1);
    for (const QString &r : refused)
        EXPECT_TRUE(r.contains(refusal)) << r.toStdString();
}

TEST_P(RaceTest, EightDesksCheckingIntoOneRoomGiveOneStay)
{
    addRooms(1000, 1);
    expectOneWinner(race(QStringLiteral("checkInSameRoom")), QStringLiteral("ok "), QStringLiteral("不能办理入住"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_RuZhuD where F_KFcode = '1000'")), 1);
    expectConsistent();
}

TEST_P(RaceTest, EightDesksSettlingOneStaySettleItOnce)
{
    addRooms(1000, 1);
    // One stay in room 1000, checked in before the race, so every desk loads the same checkout.
    ASSERT_TRUE(saveCheckIn(db(), guestForm(QStringLiteral("1000"), 0), CheckInMode::BoardVacant, {QStringLiteral("admin"), false, {}}).ok);
    expectOneWinner(race(QStringLiteral("settleSameStay")), QStringLiteral("settled "), QStringLiteral("已经结帐，不能重复结帐"));
    // One settlement row, and the stay moved to the old-stays table once.
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_jieZ")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_RuZhuDold")), 1);
    expectConsistent();
}

// Every desk's check-ins succeed with numbers of their own month, none stored twice.
void expectAllStored(const QStringList &reports, qsizetype expected)
{
    const QStringList stored = withPrefix(reports, QStringLiteral("ok "));
    EXPECT_EQ(stored.size(), expected) << reports.join(QLatin1Char('\n')).toStdString();
    QSet<QString> numbers;
    for (const QString &line : stored)
        numbers.insert(line.section(QLatin1Char(' '), 1, 1));
    EXPECT_EQ(numbers.size(), stored.size());
}

TEST_P(RaceTest, FirstCheckInOfAMonthFromEightDesksStoresEightStays)
{
    // One room per desk, from 1000 in steps of 100.
    for (int desk = 0; desk < kDesks; ++desk)
        addRooms(desk * 100 + 1000, 1);
    const QStringList reports = race(QStringLiteral("firstCheckInOfAMonth"));
    expectAllStored(reports, kDesks);
    // All eight stays carry numbers of the moment's month, January 2027.
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_RuZhuD where F_RZcode like 'RZ202701%'")), kDesks);
    expectConsistent();
}

TEST_P(RaceTest, CheckInsAcrossAMonthStartNeverFailNorRepeatANumber)
{
    // Six rooms per desk, one for each of the six moments.
    for (int desk = 0; desk < kDesks; ++desk)
        addRooms(desk * 100 + 1000, 6);
    const QStringList reports = race(QStringLiteral("checkInsAcrossAMonthStart"));
    expectAllStored(reports, kDesks * 6);
    // Three moments fall before December and three after, so each desk stores three November and
    // three December stays. Each stay's number month matches its time.
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_RuZhuD where F_RZcode like 'RZ202611%' and F_RZtime < '2026-12'")), kDesks * 3);
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_RuZhuD where F_RZcode like 'RZ202612%' and F_RZtime >= '2026-12'")), kDesks * 3);
    expectConsistent();
}

TEST_P(RaceTest, EightDesksAddingChildrenToOneNodeGetEightCodes)
{
    const QStringList reports = race(QStringLiteral("addChildToOneNode"));
    expectAllStored(reports, kDesks);
    // Codes are 001 followed by three characters. Counting distinct codes against all rows shows
    // none was given twice.
    EXPECT_EQ(count(QStringLiteral("select count(distinct F_code) from t_treecode where F_flag = 'goodtype' "
                                   "and F_code like '001___'")),
              kDesks);
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_treecode where F_flag = 'goodtype' and F_code like '001___'")), kDesks);
}

TEST_P(RaceTest, OppositeTransfersAtOnceAllGoThrough)
{
    // Both cards start usable with 1000.
    for (const char *card : {"A001", "A002"})
        ASSERT_TRUE(runStatement(db(),
                                 QStringLiteral("insert into t_member(F_name,F_hycode,F_IFnew,F_beginJE,F_HYstatus) "
                                                "values('甲',:c,1,1000,:s)"),
                                 {{QStringLiteral(":c"), QString::fromLatin1(card)}, {QStringLiteral(":s"), CardState::Usable}}));
    // Four copies: two desks move 40 units each way.
    const QStringList reports = race(QStringLiteral("oppositeTransfers"), 4);
    // The cards are taken in one order, so no transfer waits for the other in a circle.
    EXPECT_EQ(withPrefix(reports, QStringLiteral("moved")).size(), 4 * 20) << reports.join(QLatin1Char('\n')).toStdString();
    // Moving one unit between two cards keeps the total at 2000. A001 ends at 1000 because 40
    // units left it and 40 came back.
    EXPECT_EQ(count(QStringLiteral("select sum(F_beginJE) from t_member")), 2000);
    EXPECT_EQ(count(QStringLiteral("select F_beginJE from t_member where F_hycode = 'A001'")), 1000);
    // Two records per transfer: 2 × 4 × 20 = 160.
    EXPECT_EQ(count(QStringLiteral("select count(*) from T_XuFeirec")), 2 * 4 * 20);
    expectConsistent();
}

TEST_P(RaceTest, TheSameNewCardNumberAtEightDesksIsStoredOnce)
{
    expectOneWinner(race(QStringLiteral("sameNewCard")), QStringLiteral("ok "), QStringLiteral("会员卡号重复，请重新输入！"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_member where F_hycode = '9001'")), 1);
    // Only the winning save writes its log row.
    EXPECT_EQ(count(QStringLiteral("select count(*) from LogREC")), 1);
    expectConsistent();
}

TEST_P(RaceTest, KillingSavingDesksLeavesConsistentData)
{
    // Twelve vacant rooms for the two copies to pick from.
    addRooms(1000, 12);
    QElapsedTimer clock;
    clock.start();
    int rounds = 0;
    QStringList settled;
    // Bounded by time rather than rounds: a slow machine runs fewer rounds, never a longer test.
    while (rounds < 3 || (rounds < 20 && clock.elapsed() < 6000)) {
        ++rounds;
        // Two new copies each round, on the same database the last round left behind.
        Desks copies(QStringLiteral("saveUntilKilled"), fresh().address(), 2);
        ASSERT_TRUE(copies.start());
        // Killed after a random 50 to 399 ms, so the kill lands at different points of a save.
        QThread::msleep(QRandomGenerator::global()->bounded(50, 400));
        settled << withPrefix(copies.kill(), QStringLiteral("settled "));
        // Checked after every kill; the loop stops at the first failure.
        expectConsistent();
        if (HasFailure())
            break;
    }
    // What a desk was told is settled is there, settled once.
    for (const QString &line : settled) {
        // Second field is the settlement number, third is the stay code.
        const QString number = line.section(QLatin1Char(' '), 1, 1);
        const QString stay = line.section(QLatin1Char(' '), 2, 2);
        EXPECT_EQ(count(QStringLiteral("select count(*) from t_jieZ where F_JZcode = :v"), number), 1) << line.toStdString();
        EXPECT_EQ(count(QStringLiteral("select count(*) from t_RuZhuDold where F_RZcode = :v"), stay), 1) << line.toStdString();
    }
    // Stored in gtest's output as properties of the test.
    RecordProperty("rounds", rounds);
    RecordProperty("settlements", static_cast<int>(settled.size()));
}

// Desks save deposits, deposit changes and settlements while another desk hands over, round after
// round: the shifts' incomes add up to every yuan stored, none lost and none counted twice.
TEST_P(RaceTest, HandoversCountEveryDepositAndSettlementInExactlyOneShift)
{
    // Desks 1 to 4 save in rooms of their own, while desk 0 hands over.
    constexpr int kSavingDesks = 4;
    for (int desk = 1; desk <= kSavingDesks; ++desk)
        addRooms(desk * 100 + 1000, 1);
    QElapsedTimer clock;
    clock.start();
    int rounds = 0;
    // At least 3 rounds, then up to 12 while under 8 s.
    while (rounds < 3 || (rounds < 12 && clock.elapsed() < 8000)) {
        ++rounds;
        const QStringList reports = race(QStringLiteral("saveWhileHandingOver"), kSavingDesks + 1);
        EXPECT_TRUE(withPrefix(reports, QStringLiteral("failed")).isEmpty()) << reports.join(QLatin1Char('\n')).toStdString();
        if (HasFailure())
            break;
    }
    // The last shift is handed over here, so every yuan stored belongs to a handover.
    HandoverEntry last;
    last.shiftName = QStringLiteral("晚班");
    // Runs after all copies have ended, so the last deposits and settlements fall into this
    // handover.
    ASSERT_TRUE(recordHandover(db(), openHandover(db(), QDateTime::currentDateTime()), last).result.ok);

    const auto money = [&](const char *sql) {
        const Read<QVariant> r = readValue(db(), QString::fromLatin1(sql));
        EXPECT_FALSE(r.failed()) << r.detail.toStdString();
        return r.value.toDouble();
    };
    // All money stored: deposits on current stays, deposits on moved stays, and amounts of the
    // settlements.
    const double stored = money("select coalesce(sum(F_YJKprice),0) from t_RuZhuD")
        + money("select coalesce(sum(F_YJKprice),0) from t_RuZhuDold") + money("select coalesce(sum(F_YSprice),0) from t_jieZ");
    EXPECT_GT(count(QStringLiteral("select count(*) from t_jieZ")), 0);
    // Each round adds handovers and the final one adds another, so the count must exceed the
    // rounds.
    EXPECT_GT(count(QStringLiteral("select count(*) from JiaoBanR")), rounds);
    // The handovers' incomes add up to the money stored, to within 0.001.
    EXPECT_NEAR(money("select sum(F_enterPrice) from JiaoBanR"), stored, 0.001);
    // No receipt row is left with handover id 0.
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_SKrec where F_JBid = 0")), 0);
    // Each handover recorded exactly what it claimed.
    EXPECT_EQ(count(QStringLiteral("select count(*) from JiaoBanR h where abs(h.F_enterPrice - "
                                   "(select coalesce(sum(F_SKprice),0) from t_SKrec k where k.F_JBid = h.F_ID)) > 0.00005")),
              0);
    expectConsistent();
    RecordProperty("rounds", rounds);
}

HOTEL_INSTANTIATE_DB_TEST(RaceTest);

} // namespace
} // namespace hotel::test
