/*
 * Supplies fixed sample tables: room types, goods, staff, member levels, card schemes and
 * companies. Each table is built once into a function-local static and returned by reference.
 * PersonMaker draws random names, phone numbers, identity numbers and addresses through m_rng,
 * using the word lists and city table below. Each PersonMaker call picks its city afresh, so one
 * person's address, postcode, landline and identity region need not match.
 */
#include "sample/SampleCatalog.h"

#include <QRandomGenerator>
#include <array>

namespace hotel::sample {

const std::vector<RoomTypeInfo> &roomTypes()
{
    // Entry order matters, because roomTypeIndexFor returns positions in this vector.
    static const std::vector<RoomTypeInfo> types = {
        {"001", "标准间", 268, 160, 2, true, 2, 2, "两张单人床，独立卫浴"},
        {"002", "大床房", 298, 180, 2, false, 1, 2, "一张大床，独立卫浴"},
        {"003", "单人间", 168, 168, 1, false, 1, 1, "一张单人床，经济实惠"},
        {"004", "三人间", 328, 150, 1, true, 3, 3, "三张单人床，适合团队"},
        {"005", "商务套房", 438, 260, 1, false, 1, 2, "大床，带办公区"},
        {"006", "豪华套房", 588, 350, 0, false, 2, 4, "客厅加卧室，景观房"},
    };
    return types;
}

int roomTypeIndexFor(int n)
{
    // Twenty rooms: eight standard, six double, two single, two triple, one business, one deluxe suite.
    static const std::array<int, 20> pattern = {0, 1, 0, 1, 2, 0, 1, 0, 3, 0, 1, 0, 1, 2, 0, 5, 1, 3, 0, 4};
    // n counts from 1 and wraps every twenty rooms. For example, room 21 takes pattern[0], a
    // standard room, and room 16 takes pattern[15], the deluxe suite at index 5. n must be at
    // least 1, because (n - 1) % 20 is negative below that.
    return pattern[static_cast<size_t>((n - 1) % 20)];
}

const std::vector<GoodsInfo> &goodsCatalogue()
{
    static const std::vector<GoodsInfo> goods = {
        {"001", "矿泉水", "商品", "瓶", "550ml", "浙江", 3, 1.2, 480, 26, 4},
        {"002", "方便面", "商品", "包", "桶装", "河南", 6, 2.5, 240, 10, 2},
        {"003", "啤酒", "商品", "瓶", "500ml", "山东", 10, 4, 300, 12, 4},
        {"004", "可乐", "商品", "瓶", "330ml", "上海", 5, 2, 300, 8, 3},
        {"005", "香烟", "商品", "包", "20支", "云南", 25, 18, 120, 4, 2},
        {"006", "茶叶", "商品", "包", "50g", "福建", 30, 12, 60, 2, 1},
        {"007", "牙具套装", "客房服务", "个", "一次性", "江苏", 5, 1.5, 400, 5, 2},
        {"008", "毛巾", "商品", "件", "纯棉", "河北", 15, 5, 100, 3, 1},
        {"009", "洗衣", "服务类", "件", "", "", 15, 5, 0, 8, 3},
        {"010", "干洗", "服务类", "件", "", "", 30, 10, 0, 3, 2},
        {"011", "早餐", "服务类", "份", "自助", "", 25, 10, 0, 12, 2},
        {"012", "送餐服务", "服务类", "次", "", "", 20, 5, 0, 3, 1},
        {"013", "水果拼盘", "服务类", "份", "", "", 38, 15, 0, 4, 1},
    };
    return goods;
}

const std::vector<EmployeeInfo> &employees()
{
    static const std::vector<EmployeeInfo> staff = {
        {"王建国", "男", "总经理", "前厅部", false, false, false}, {"李秀英", "女", "经理", "前厅部", false, false, true},
        {"张伟", "男", "经理", "客房部", false, false, false},     {"刘芳", "女", "领班", "前厅部", false, true, true},
        {"陈静", "女", "前台接待", "前厅部", false, true, true},   {"杨洋", "男", "前台接待", "前厅部", false, true, true},
        {"赵丽", "女", "前台接待", "前厅部", false, true, false},  {"黄敏", "女", "收银员", "财务部", false, false, true},
        {"周磊", "男", "收银员", "财务部", false, false, true},    {"吴婷", "女", "服务员", "客房部", false, false, false},
        {"徐强", "男", "服务员", "客房部", false, false, false},   {"孙娜", "女", "服务员", "餐饮部", false, false, false},
        {"马超", "男", "服务员", "工程部", false, false, false},   {"朱琳", "女", "前台接待", "前厅部", true, false, false},
    };
    return staff;
}

const std::vector<LevelInfo> &memberLevels()
{
    static const std::vector<LevelInfo> levels = {
        {"0001", "普通会员", 0.95, 0, 999, 50},
        {"0002", "银卡会员", 0.9, 1000, 4999, 30},
        {"0003", "金卡会员", 0.85, 5000, 19999, 15},
        {"0004", "钻石会员", 0.8, 20000, 99999, 5},
    };
    return levels;
}

const std::vector<SchemeInfo> &cardSchemes()
{
    static const std::vector<SchemeInfo> schemes = {
        {"0001", "存款赠送一成", 0, 1.1, 0, 0, "实际款 = 所付存款*1.1"},
        {"0002", "消费满千返现", 1, 0, 1000, 50, "累计消费 1,000.00元，转现金 50.00元"},
        {"0003", "十次卡", 2, 10, 1500, 0, "交费 1,500.00元，可消费 10次"},
        {"0004", "二十次卡", 2, 20, 2800, 0, "交费 2,800.00元，可消费 20次"},
    };
    return schemes;
}

const QStringList &companies()
{
    static const QStringList names = {
        QStringLiteral("华信科技有限公司"), QStringLiteral("东方国际旅行社"),       QStringLiteral("新世纪贸易有限公司"),
        QStringLiteral("恒达建设集团"),     QStringLiteral("广源物流有限公司"),     QStringLiteral("金桥电子股份有限公司"),
        QStringLiteral("天元医药有限公司"), QStringLiteral("长风教育咨询有限公司"), QStringLiteral("瑞丰食品有限公司"),
        QStringLiteral("博远软件有限公司"),
    };
    return names;
}

namespace {

const QStringList &surnames()
{
    // The list is space-separated, so two-character surnames such as 欧阳 stay whole. The adjacent
    // literals join into one string before the split.
    static const QStringList list = QStringLiteral(
                                        "王 李 张 刘 陈 杨 黄 赵 吴 周 徐 孙 马 朱 胡 郭 何 高 林 罗 郑 梁 谢 宋 唐 许 韩 冯 邓 曹 "
                                        "彭 曾 肖 田 董 袁 潘 于 蒋 蔡 余 杜 叶 程 苏 魏 吕 丁 任 沈 欧阳 司马")
                                        .split(QLatin1Char(' '));
    return list;
}

const QStringList &givenNames()
{
    static const QStringList list = QStringLiteral(
                                        "伟 芳 娜 敏 静 丽 强 磊 军 洋 勇 艳 杰 娟 涛 明 超 霞 平 刚 华 建 国 文 辉 鹏 飞 婷 雪 琳 "
                                        "宇 浩 凯 晨 欣 怡 佳 俊 志 海 玲 红 梅 鑫 博 阳 然 悦 思 雨 子 嘉 晓 春 秋 宏 斌 云 峰 立")
                                        .split(QLatin1Char(' '));
    return list;
}

// Each row serves identityNumber, landline, address and postcode alike.
struct City {
    const char *name;
    const char *region; // first six digits of an identity number
    const char *postcode;
    const char *areaCode;
};

// The region codes are pasted into identityNumber, so each must be exactly six digits for the
// check loop.
const std::array<City, 10> cities = {{
    {"北京市东城区", "110101", "100010", "010"},
    {"上海市徐汇区", "310104", "200030", "021"},
    {"广州市天河区", "440106", "510630", "020"},
    {"深圳市南山区", "440305", "518052", "0755"},
    {"杭州市西湖区", "330106", "310012", "0571"},
    {"成都市武侯区", "510107", "610041", "028"},
    {"武汉市江岸区", "420102", "430014", "027"},
    {"南京市鼓楼区", "320106", "210009", "025"},
    {"西安市雁塔区", "610113", "710061", "029"},
    {"长沙市岳麓区", "430104", "410006", "0731"},
}};

const std::array<const char *, 10> streets = {
    "人民路", "解放路", "中山路", "建设路", "和平路", "文化路", "新华路", "长江路", "青年路", "胜利路",
};

} // namespace

QString PersonMaker::name()
{
    // QRandomGenerator::bounded(n) yields 0 to n-1, so any surname in the list can be picked.
    QString n = surnames()[static_cast<int>(m_rng.bounded(surnames().size()))];
    // 70 of the 100 outcomes give two given-name characters. Names therefore run from two to four
    // characters, with four only when the surname has two characters.
    const int parts = m_rng.bounded(100) < 70 ? 2 : 1;
    for (int i = 0; i < parts; ++i)
        n += givenNames()[static_cast<int>(m_rng.bounded(givenNames().size()))];
    return n;
}

QString PersonMaker::sex()
{
    // Draws 0 to 54 out of 100 give 男, which is about 55 percent.
    return m_rng.bounded(100) < 55 ? QStringLiteral("男") : QStringLiteral("女");
}

QString PersonMaker::mobile()
{
    static const std::array<int, 8> heads = {133, 135, 138, 139, 150, 158, 186, 189};
    // An 8-digit zero-padded tail after the 3-digit head makes 11 digits. For example, head 138
    // and draw 42 give 13800000042.
    return QString::number(heads[m_rng.bounded(static_cast<quint32>(heads.size()))])
        + QStringLiteral("%1").arg(m_rng.bounded(100000000u), 8, 10, QLatin1Char('0'));
}

QString PersonMaker::landline()
{
    const City &c = cities[m_rng.bounded(static_cast<quint32>(cities.size()))];
    // The local number runs from 60000000 to 89999999, so it always has eight digits.
    return QString::fromLatin1(c.areaCode) + QLatin1Char('-') + QString::number(60000000 + m_rng.bounded(30000000));
}

QString PersonMaker::identityNumber(int birthYear, int birthMonth, int birthDay)
{
    const City &c = cities[m_rng.bounded(static_cast<quint32>(cities.size()))];
    // Six region digits, an eight-digit birth date and a three-digit sequence make up the 17
    // digits that the check loop reads.
    QString body = QString::fromLatin1(c.region)
        + QStringLiteral("%1%2%3")
              .arg(birthYear, 4, 10, QLatin1Char('0'))
              .arg(birthMonth, 2, 10, QLatin1Char('0'))
              .arg(birthDay, 2, 10, QLatin1Char('0'))
        + QStringLiteral("%1").arg(m_rng.bounded(1000), 3, 10, QLatin1Char('0'));
    // ISO 7064 MOD 11-2, as printed on the card.
    static const std::array<int, 17> weights = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static const char checks[] = "10X98765432";
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += (body[i].unicode() - '0') * weights[static_cast<size_t>(i)];
    // sum % 11 indexes checks, so a remainder of 2 appends X and a remainder of 0 appends 1.
    body += QLatin1Char(checks[sum % 11]);
    return body;
}

QString PersonMaker::identityNumber()
{
    // Birth years run from 1955 to 2004, and days stop at 28, so every generated date exists in
    // every month.
    return identityNumber(1955 + m_rng.bounded(50), 1 + m_rng.bounded(12), 1 + m_rng.bounded(28));
}

QString PersonMaker::address()
{
    const City &c = cities[m_rng.bounded(static_cast<quint32>(cities.size()))];
    // House numbers run from 1 to 300.
    return QString::fromUtf8(c.name) + QString::fromUtf8(streets[m_rng.bounded(static_cast<quint32>(streets.size()))])
        + QString::number(1 + m_rng.bounded(300)) + QStringLiteral("号");
}

QString PersonMaker::postcode()
{
    // This draws its own city, independent of the city used by address() and landline().
    return QString::fromLatin1(cities[m_rng.bounded(static_cast<quint32>(cities.size()))].postcode);
}

} // namespace hotel::sample
