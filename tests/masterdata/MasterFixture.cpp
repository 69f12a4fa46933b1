#include "MasterFixture.h"

#include "data/SqlQuery.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace hotel::test {

namespace {

void run(Database &db, const QString &sql, const Params &params)
{
    QString error;
    const bool ok = execStatement(db, sql, params, &error);
    ASSERT_TRUE(ok) << error.toStdString();
}

qint64 idOf(Database &db, const QString &table, const QString &column, const QString &value)
{
    return scalar(db, QStringLiteral("select F_ID from %1 where %2 = :v").arg(table, column), value).toLongLong();
}

} // namespace

qint64 addType(Database &db, const QString &code, const QString &name, double price, bool shareable)
{
    run(db, QStringLiteral("insert into t_KFtype(F_code, F_name, F_price, F_PFprice, F_KcYdNum, F_IFkPin) "
                           "values(:code, :name, :price, :pf, 0, :pin)"),
        {{QStringLiteral(":code"), code}, {QStringLiteral(":name"), name}, {QStringLiteral(":price"), price},
         {QStringLiteral(":pf"), price / 2}, {QStringLiteral(":pin"), shareable ? 1 : 0}});
    return idOf(db, QStringLiteral("t_KFtype"), QStringLiteral("F_code"), code);
}

qint64 addFloor(Database &db, const QString &code, const QString &name, const QString &remark)
{
    run(db, QStringLiteral("insert into t_LCinfo(F_code, F_name, F_mem) values(:code, :name, :mem)"),
        {{QStringLiteral(":code"), code}, {QStringLiteral(":name"), name}, {QStringLiteral(":mem"), remark}});
    return idOf(db, QStringLiteral("t_LCinfo"), QStringLiteral("F_code"), code);
}

qint64 addRoom(Database &db, const QString &room, const QString &typeCode, const QString &floorCode, int status,
               const QString &description)
{
    run(db, QStringLiteral("insert into t_KFinfo(F_KFcode, F_LXcode, F_LCcode, F_EDRnum, F_Cnum, F_KFmem, F_mem, "
                           "F_status, F_IFkPin) values(:room, :type, :floor, 2, 1, :desc, '', :status, 0)"),
        {{QStringLiteral(":room"), room}, {QStringLiteral(":type"), typeCode}, {QStringLiteral(":floor"), floorCode},
         {QStringLiteral(":desc"), description}, {QStringLiteral(":status"), status}});
    return idOf(db, QStringLiteral("t_KFinfo"), QStringLiteral("F_KFcode"), room);
}

void addStay(Database &db, const QString &number, const QString &room, int status)
{
    run(db, QStringLiteral("insert into t_RuZhuD(F_RZcode, F_KFcode, F_KHname, F_RZtime, F_status) "
                           "values(:no, :room, '张三', '2024-05-10 12:00:00', :status)"),
        {{QStringLiteral(":no"), number}, {QStringLiteral(":room"), room}, {QStringLiteral(":status"), status}});
}

void addReservation(Database &db, const QString &number, const QString &room, int status)
{
    run(db, QStringLiteral("insert into t_YuDingD(F_YDcode, F_KFcode, F_KHname, F_DDtime, F_status) "
                           "values(:no, :room, '王五', '2024-05-10 14:00:00', :status)"),
        {{QStringLiteral(":no"), number}, {QStringLiteral(":room"), room}, {QStringLiteral(":status"), status}});
}

QVariant scalar(Database &db, const QString &sql, const QVariant &value)
{
    Params params;
    if (value.isValid())
        params << qMakePair(QStringLiteral(":v"), value);
    const ScalarResult r = queryScalar(db, sql, params);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    return r.hasRow ? r.value : QVariant();
}

qint64 count(Database &db, const QString &sql, const QVariant &value)
{
    return scalar(db, sql, value).toLongLong();
}

bool showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

void onNextModalDialog(std::function<void(QWidget *dialog)> action)
{
    auto attempt = std::make_shared<std::function<void()>>();
    *attempt = [action, attempt] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            action(dialog);
            return;
        }
        QTimer::singleShot(10, *attempt);
    };
    QTimer::singleShot(0, *attempt);
}

void addSmallHotel(Database &db)
{
    addFloor(db, QStringLiteral("01"), QStringLiteral("一楼"));
    addFloor(db, QStringLiteral("02"), QStringLiteral("二楼"));
    addType(db, QStringLiteral("001"), QStringLiteral("标准间"), 180);
    addType(db, QStringLiteral("002"), QStringLiteral("大床房"), 260, true);
}

} // namespace hotel::test
