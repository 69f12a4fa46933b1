#pragma once

// Fixed content of the sample hotel and the makers of random guests. Internal to the generator.

#include <QString>
#include <QStringList>
#include <vector>

class QRandomGenerator;

namespace hotel::sample {

struct RoomTypeInfo {
    const char *code;
    const char *name;
    double price;
    double sharedPrice;
    int extraReservations;
    bool shareable;
    int beds;
    int guests;
    const char *description;
};
const std::vector<RoomTypeInfo> &roomTypes();
// Which type the n-th room of a floor (1-based) gets: mostly standard and double rooms.
int roomTypeIndexFor(int n);

struct GoodsInfo {
    const char *code;
    const char *name;
    const char *type; // from the goods-type code list; "服务类" for services, which keep no stock
    const char *unit; // from the unit code list
    const char *size;
    const char *origin;
    double salePrice;
    double purchasePrice;
    double stock; // 0 for services
    int weight;   // how often guests take it
    int maxAmount;
};
const std::vector<GoodsInfo> &goodsCatalogue();

struct EmployeeInfo {
    const char *name;
    const char *sex;
    const char *duty; // from the duty code list
    const char *dept; // from the department code list
    bool inactive;
    bool frontDesk; // handles check-ins
    bool cashier;   // takes payments
};
const std::vector<EmployeeInfo> &employees();

struct LevelInfo {
    const char *code;
    const char *name;
    double rate;
    double pointsFrom;
    double pointsTo;
    int weight;
};
const std::vector<LevelInfo> &memberLevels();

struct SchemeInfo {
    const char *code;
    const char *name;
    int type; // 0 deposit bonus, 1 consumption to cash, 2 count card
    double rate;
    double price1;
    double price2;
    const char *description;
};
const std::vector<SchemeInfo> &cardSchemes();

const QStringList &companies();

// Plausible made-up people: names, phones, identity numbers, addresses.
class PersonMaker {
public:
    explicit PersonMaker(QRandomGenerator &rng) : m_rng(rng) { }
    QString name();
    QString sex();
    QString mobile();
    QString landline();
    // 18-character resident identity number with a valid check character.
    QString identityNumber(int birthYear, int birthMonth, int birthDay);
    QString identityNumber();
    QString address();
    QString postcode();

private:
    QRandomGenerator &m_rng;
};

} // namespace hotel::sample
