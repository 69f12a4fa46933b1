/*
 * Edits the single hotel-information record on two tabs. Each line box comes from addBox, which
 * caps its length by the column it belongs to, and the form fills from the database at once. The
 * edit button reloads from the database, throwing away anything typed; the clear button blanks the
 * form; save builds a HotelInfo from the boxes and, on success, updates the hotel name held by the
 * session. Double-clicking the homepage or e-mail box opens it through the event filter.
 */
#include "admin/uFrmSysInfo.h"

#include "admin/HotelSettings.h"
#include "data/DataModule.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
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

    // The second argument is the column whose length caps the box.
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

    // Only these two boxes are filtered, which the double-click handling relies on.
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
    const Read<HotelInfo> loaded = loadHotelInfo(m_dm.db());
    if (!showResult(this, loaded))
        return;
    const HotelInfo &info = *loaded;
    // m_edtCode carries the hotel name and m_edtName the address, matching the labels set above.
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
    // findChildren searches recursively, so this reaches all eight boxes on both tabs.
    for (QLineEdit *box : findChildren<QLineEdit *>())
        box->clear();
    m_mem->clear();
}

void TFrmSysInfo::btnSaveClick()
{
    // The braces fill HotelInfo in member order, so the boxes must be listed as loadFromDatabase
    // reads them: name, address, manager, phone, mobile, homepage, email, enroler, profile.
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
        // Any watched object other than the homepage box is the e-mail box, since those are the
        // only two filtered.
        const QUrl url = watched == m_edtHomepage ? homepageUrl(m_edtHomepage->text()) : mailUrl(m_edtEmail->text());
        if (url.isValid())
            QDesktopServices::openUrl(url);
        // Consumed even when the URL is not valid, so the double-click never reaches the box to
        // select a word.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace hotel
