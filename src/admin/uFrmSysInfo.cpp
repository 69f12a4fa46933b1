#include "admin/uFrmSysInfo.h"

#include "admin/HotelSettings.h"
#include "data/Config.h"
#include "data/DataModule.h"
#include "data/Messages.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace hotel {

TFrmSysInfo::TFrmSysInfo(TdmData &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmSysInfo"));
    setWindowTitle(QStringLiteral("宾馆信息设置"));

    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    auto *mainPage = new QWidget(tabs);
    auto *otherPage = new QWidget(tabs);
    tabs->addTab(mainPage, QStringLiteral(" 主要资料 "));
    tabs->addTab(otherPage, QStringLiteral(" 其他资料 "));

    m_edtCode = addBox("edtCode", "F_Code");
    m_edtName = addBox("edtName", "F_Name");
    m_edtManager = addBox("edtManager", "F_Manager");
    m_edtPhone = addBox("edtPhone", "F_Phone");
    m_edtMovePhone = addBox("edtMovePhone", "F_HandPhone");
    m_edtHomepage = addBox("edtHomepage", "F_Homepage");
    m_edtEmail = addBox("edtEmail", "F_Email");
    m_edtEnroler = addBox("edtEnroler", "F_Enroler");
    m_mem = new QPlainTextEdit(this);
    m_mem->setObjectName(QStringLiteral("Mem"));

    auto *mainForm = new QFormLayout(mainPage);
    mainForm->addRow(QStringLiteral("宾馆名称"), m_edtCode);
    mainForm->addRow(QStringLiteral("联系地址"), m_edtName);
    mainForm->addRow(QStringLiteral("负 责 人"), m_edtManager);
    mainForm->addRow(QStringLiteral("联系电话"), m_edtPhone);
    mainForm->addRow(QStringLiteral("手    机"), m_edtMovePhone);
    mainForm->addRow(QStringLiteral("主    页"), m_edtHomepage);
    mainForm->addRow(QStringLiteral("电子邮箱"), m_edtEmail);
    auto *otherForm = new QFormLayout(otherPage);
    otherForm->addRow(QStringLiteral("注册法人"), m_edtEnroler);
    otherForm->addRow(QStringLiteral("公司简介"), m_mem);

    auto *btnClear = makeButton(this, "btnClear", QStringLiteral("重填"));
    auto *btnEdit = makeButton(this, "btnEdit", QStringLiteral("修改"));
    auto *btnSave = makeButton(this, "btnSave", QStringLiteral("保存"));
    auto *btnClose = makeButton(this, "btnClose", QStringLiteral("关闭"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttonRow({btnClear, btnEdit, btnSave, btnClose}));
    resize(480, 340);

    m_edtHomepage->installEventFilter(this);
    m_edtEmail->installEventFilter(this);
    m_edtHomepage->setToolTip(QStringLiteral("双击打开主页"));
    m_edtEmail->setToolTip(QStringLiteral("双击发送邮件"));
    installEnterNavigation(this);
    connect(btnClear, &QPushButton::clicked, this, &TFrmSysInfo::btnClearClick);
    connect(btnEdit, &QPushButton::clicked, this, &TFrmSysInfo::loadFromDatabase);
    connect(btnSave, &QPushButton::clicked, this, &TFrmSysInfo::btnSaveClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    loadFromDatabase();
}

QLineEdit *TFrmSysInfo::addBox(const char *objectName, const char *column)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(objectName));
    // A text longer than its column is stopped while typing rather than failing the save.
    if (const int length = hotelInfoLength(column); length > 0)
        box->setMaxLength(length);
    return box;
}

void TFrmSysInfo::loadFromDatabase()
{
    HotelInfo info;
    QString error;
    if (!loadHotelInfo(m_dm.db(), info, &error)) {
        showResult(this, Result::failed(kOpenFailedText, error));
        return;
    }
    m_edtCode->setText(info.name);
    m_edtName->setText(info.address);
    m_edtManager->setText(info.manager);
    m_edtPhone->setText(info.phone);
    m_edtMovePhone->setText(info.mobile);
    m_edtHomepage->setText(info.homepage);
    m_edtEmail->setText(info.email);
    m_edtEnroler->setText(info.enroler);
    m_mem->setPlainText(info.profile);
}

void TFrmSysInfo::btnClearClick()
{
    for (QLineEdit *box : findChildren<QLineEdit *>())
        box->clear();
    m_mem->clear();
}

void TFrmSysInfo::btnSaveClick()
{
    HotelInfo info{m_edtCode->text(),     m_edtName->text(),  m_edtManager->text(), m_edtPhone->text(),  m_edtMovePhone->text(),
                   m_edtHomepage->text(), m_edtEmail->text(), m_edtEnroler->text(), m_mem->toPlainText()};
    const Result r = saveHotelInfo(m_dm.db(), info);
    // The hotel name printed on reports follows at once, without a new login.
    if (r.ok)
        m_dm.session().hotelName = info.name.trimmed();
    showResult(this, r);
}

bool TFrmSysInfo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        const QUrl url = watched == m_edtHomepage ? homepageUrl(m_edtHomepage->text()) : mailUrl(m_edtEmail->text());
        if (url.isValid())
            QDesktopServices::openUrl(url);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QStringList installedInputMethods()
{
    QStringList names;
    const QDir plugins(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforminputcontexts"));
    for (QString file : plugins.entryList(QDir::Files)) {
        file = file.section(QLatin1Char('.'), 0, 0);
        if (file.startsWith(QLatin1String("lib")))
            file = file.mid(3);
        file.remove(QStringLiteral("platforminputcontextplugin"));
        if (!file.isEmpty() && !names.contains(file))
            names << file;
    }
    return names;
}

TFrmCustomSet::TFrmCustomSet(TdmData &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmCustomSet"));
    setWindowTitle(QStringLiteral("自定义设置"));
    const Session &session = dm.session();

    auto spinner = [this](const char *name, int value) {
        auto *box = new QSpinBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setRange(0, 8);
        box->setValue(value);
        return box;
    };
    m_rsAmount = spinner("rsAmount", session.quantityDecimals);
    m_rsPrice = spinner("rsPrice", session.priceDecimals);
    m_rsTotal = spinner("rsTotal", session.amountDecimals);
    m_cbbImeName = new QComboBox(this);
    m_cbbImeName->setObjectName(QStringLiteral("cbbImeName"));
    m_cbbImeName->setEditable(true);
    m_cbbImeName->setCurrentText(dm.config().readString(QStringLiteral("Config"), QString::fromLatin1(cfg::kInputMethod)));
    fillListOnEntry(m_cbbImeName, [](bool *ok) {
        *ok = true;
        return installedInputMethods();
    });
    m_cbYGcode = new QCheckBox(QStringLiteral("自动生成员工编号"), this);
    m_cbYGcode->setObjectName(QStringLiteral("cbYGcode"));
    m_cbYGcode->setChecked(session.autoEmployeeCode);

    auto *tabs = new QTabWidget(this);
    auto *decimals = new QWidget(tabs);
    auto *decimalForm = new QFormLayout(decimals);
    decimalForm->addRow(QStringLiteral("数    量"), m_rsAmount);
    decimalForm->addRow(QStringLiteral("单    价"), m_rsPrice);
    decimalForm->addRow(QStringLiteral("金    额"), m_rsTotal);
    decimalForm->addRow(QStringLiteral("默认中文输入法"), m_cbbImeName);
    decimalForm->addRow(m_cbYGcode);
    tabs->addTab(decimals, QStringLiteral("小数位数"));

    auto *items = new QWidget(tabs);
    auto *itemGrid = new QGridLayout(items);
    const struct {
        const char *name;
        const char *caption;
    } boxes[kCustomCaptionCount] = {
        {"edtZF1", "字符项一"}, {"edtZF2", "字符项二"}, {"edtZF3", "字符项三"}, {"edtZF4", "字符项四"},
        {"edtZF5", "字符项五"}, {"edtSZ1", "数值项一"}, {"edtSZ2", "数值项二"}, {"edtSZ3", "数值项三"},
        {"edtRQ1", "日期项一"}, {"edtRQ2", "日期项二"}, {"edtRQ3", "日期项三"},
    };
    FieldRows rows(itemGrid, 2);
    for (int i = 0; i < kCustomCaptionCount; ++i) {
        auto *box = new QLineEdit(session.customValues.value(i), this);
        box->setObjectName(QString::fromLatin1(boxes[i].name));
        rows.add(QString::fromUtf8(boxes[i].caption), box);
        m_captions << box;
    }
    tabs->addTab(items, QStringLiteral("自定义项目"));

    auto *btnOk = makeButton(this, "btnOk", QStringLiteral("确定"));
    auto *btnClose = makeButton(this, "btnClose", QStringLiteral("关闭"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttonRow({btnOk, btnClose}));
    resize(460, 300);
    installEnterNavigation(this);
    connect(btnOk, &QPushButton::clicked, this, &TFrmCustomSet::btnOkClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmCustomSet::btnOkClick()
{
    CustomSettings settings;
    for (QLineEdit *box : m_captions)
        settings.captions << box->text();
    settings.quantityDecimals = m_rsAmount->value();
    settings.priceDecimals = m_rsPrice->value();
    settings.amountDecimals = m_rsTotal->value();
    settings.autoEmployeeCode = m_cbYGcode->isChecked();
    const Result r = saveCustomSettings(m_dm.db(), settings);
    if (!r.ok) {
        showResult(this, r);
        return;
    }
    // The run's values change only once the database holds them.
    m_dm.loadSessionSettings();
    m_dm.session().currentImeName = m_cbbImeName->currentText().trimmed();
    m_dm.config().writeString(QStringLiteral("Config"), QString::fromLatin1(cfg::kInputMethod), m_dm.session().currentImeName);
    m_dm.config().sync();
    showResult(this, r);
    accept();
}

TFrmAbout::TFrmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(QStringLiteral("关于我们"));
    const QString product = (QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion()).trimmed();
    auto *title = new QLabel(QStringLiteral("<b>%1</b>").arg(product.toHtmlEscaped()), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    auto *text = new QLabel(QStringLiteral("宾馆前台与后台管理：房态、预订、入住、消费、结帐、会员与报表。<br>"
                                           "开源软件，按 GPL-3.0 或更新版本许可发布。"),
                            this);
    text->setObjectName(QStringLiteral("lblText"));
    text->setWordWrap(true);
    auto *btnOk = makeButton(this, "btnOk", QStringLiteral("确定"));
    btnOk->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addLayout(buttonRow({btnOk}));
    setMinimumWidth(380);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace hotel
