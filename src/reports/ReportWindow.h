#pragma once

#include "reports/ReportChart.h"
#include "reports/ReportQueries.h"
#include "ui/RegisterWindow.h"

#include <functional>
#include <memory>
#include <optional>

class QChartView;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace hotel {

// The filter controls a report offers, in the order the panel shows them.
namespace ReportControl {
inline constexpr unsigned Room = 1u << 0;         // 客房编号 edtKFcode
inline constexpr unsigned RoomType = 1u << 1;     // 客房类型 cbbKFtype
inline constexpr unsigned Stay = 1u << 2;         // 入住单号 edtRZcode
inline constexpr unsigned Member = 1u << 3;       // 会员编号 edtHYcode
inline constexpr unsigned Staff = 1u << 4;        // 服务人员 cbbYWemp
inline constexpr unsigned Guest = 1u << 5;        // 宾客姓名 edtKHname
inline constexpr unsigned Source = 1u << 6;       // 客户来源 cbbKHlaiYuan
inline constexpr unsigned GoodName = 1u << 7;     // 项目名称 edtGoodName
inline constexpr unsigned PaymentKind = 1u << 8;  // 收款方式 cbbSKtype
inline constexpr unsigned Collector = 1u << 9;    // 收 款 人 cbbSKemp
inline constexpr unsigned IncludeOpen = 1u << 10; // 包含未结帐 cbJieZ
} // namespace ReportControl

// One report of the family: everything that differs between the eight windows.
struct ReportShape {
    QString objectName;
    QString caption;
    QString layoutName;
    QList<GridColumn> columns;
    QString templateName;
    QString exportSheet;
    unsigned controls = 0;
    QString dateCaption;       // "营业日期："
    QString secondDateCaption; // "结帐日期：" of the room detail; empty for none
    bool sortable = false;     // a title click sorts the rows
    std::optional<ReportChart> chart;
    std::function<BoundQuery(const ReportFilter &)> query;
};

// The report window: 查询, navigation, 打印 (格式一: the template, 格式二: the grid), 设置, 导出,
// 退出; ticked date pairs; drop-downs refilled on entry; a read-only grid with footers; the chart of
// a summary. Nothing runs until 查询.
class ReportWindow : public RegisterWindow {
    Q_OBJECT
public:
    ReportWindow(TdmData &dm, const ReportShape &shape, QWidget *parent = nullptr);
    ~ReportWindow() override;

    const ReportShape &reportShape() const { return m_shape; }
    ReportFilter reportFilter() const;
    // Runs the report and shows its rows, count and chart.
    void runReport();
    QChartView *chartView() const { return m_chartView; }

protected:
    BoundQuery listQuery(const RegisterFilter &filter) const override;
    ReportVariables reportVariables() const override;
    void formShow() override;
    void queryRecords() override;

private:
    void buildFilters();
    QLineEdit *addEdit(QGridLayout *grid, int &slot, const QString &caption, const QString &name);
    QComboBox *addCombo(QGridLayout *grid, int &slot, const QString &caption, const QString &name,
                        std::function<Read<QStringList>(Database &)> entries);
    void printGridFormat();
    void updateChart();
    QString periodCaption() const;

    ReportShape m_shape;
    std::unique_ptr<DateFilter> m_from;
    std::unique_ptr<DateFilter> m_to;
    std::unique_ptr<DateFilter> m_from2;
    std::unique_ptr<DateFilter> m_to2;
    QLineEdit *m_room = nullptr;
    QComboBox *m_roomType = nullptr;
    QLineEdit *m_stay = nullptr;
    QLineEdit *m_member = nullptr;
    QComboBox *m_staff = nullptr;
    QLineEdit *m_guest = nullptr;
    QComboBox *m_source = nullptr;
    QLineEdit *m_goodName = nullptr;
    QComboBox *m_paymentKind = nullptr;
    QComboBox *m_collector = nullptr;
    QCheckBox *m_includeOpen = nullptr;
    QChartView *m_chartView = nullptr;
    QLabel *m_periodLabel = nullptr;
    bool m_showing = false;
};

} // namespace hotel
