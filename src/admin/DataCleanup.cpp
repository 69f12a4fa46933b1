#include "admin/DataCleanup.h"

#include "data/Database.h"
#include "data/Formats.h"
#include "data/SqlQuery.h"

#include <algorithm>

namespace hotel {

namespace {
const QString kCleanupFailedText = QStringLiteral("操作失败，请检查连接...");
} // namespace

const std::vector<CleanupChoice> &cleanupChoices()
{
    static const std::vector<CleanupChoice> choices = {
        {"员工档案资料", {"delete from t_employee"}},
        {"客房档案资料", {"delete from t_KFinfo"}},
        {"会员档案资料", {"delete from t_member", "delete from T_XuFeirec"}},
        {"商品服务设置", {"delete from t_goods", "delete from t_GoodJHrec"}},
        {"楼层信息资料", {"delete from t_LCinfo"}},
        {"客房类型设置", {"delete from t_KFtype"}},
        {"工作日志记录", {"delete from LogREC"}},
        {"员工交班管理", {"delete from JiaoBanR"}},
        {"客房预订管理", {"delete from t_YuDingD"}},
        // The money not yet handed over goes with the stays and settlements cleared; deposits of the
        // archived stays, which stay, are still to be handed over.
        {"客房入住收款",
         {"delete from t_SKrec where F_JBid = 0 and (F_SKkind = 3 or F_RZcode not in (select F_RZcode from t_RuZhuDold))",
          "delete from t_RuZhuD", "delete from t_RuZhuDetail", "delete from t_jieZ"}},
        {"选项...", {"delete from t_code"}},
        // The charge lines go with their stays: deleting them by their own date would leave kept stays
        // without lines and keep lines of deleted stays.
        {"清理历史资料",
         {"delete from t_RuZhuDetailold where F_RZcode in "
          "(select F_RZcode from t_RuZhuDold where F_JZtime <> '' and F_JZtime <= :JZtime)",
          "delete from t_RuZhuDold where F_JZtime <> '' and F_JZtime <= :JZtime"}},
    };
    return choices;
}

Result cleanupData(Database &db, const std::vector<int> &chosen, const QDateTime &limit)
{
    const std::vector<CleanupChoice> &choices = cleanupChoices();
    QString error;
    Transaction tx(db);
    for (int i = 0; i < static_cast<int>(choices.size()); ++i) {
        if (std::find(chosen.begin(), chosen.end(), i) == chosen.end())
            continue;
        const Params params = i == kHistoryChoice ? Params{{QStringLiteral(":JZtime"), storedTimeText(limit)}} : Params{};
        for (const char *sql : choices[static_cast<size_t>(i)].statements)
            if (const Result done = runStatement(db, QString::fromLatin1(sql), params); !done)
                return Result::failed(kCleanupFailedText, done.detail);
    }
    if (!tx.commit(&error))
        return Result::failed(kCleanupFailedText, error);
    Result done = Result::success();
    done.message = QStringLiteral("数据清理成功！");
    return done;
}

} // namespace hotel
