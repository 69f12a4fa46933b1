/*
 * Edits the hotel's custom settings, saved to the database: decimal places for quantity, price and
 * amount, automatic employee codes, and a set of custom caption texts. It also edits a default
 * input-method name, which is kept only in the local config file. The constructor fills every
 * widget from the session and config. OK gathers the database values into CustomSettings and saves
 * them. It reloads the session from the database, and only after a successful save does it store
 * the input method.
 */
#include "admin/uFrmCustomSet.h"

#include "admin/HotelSettings.h"
#include "data/Config.h"
#include "data/DataModule.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace hotel {

// Turns Qt's platform input-context plugin file names into short names. It keeps the text before
// the first dot, strips a leading "lib" and removes "platforminputcontextplugin", skipping empty
// results and duplicates. For example, "libfooplatforminputcontextplugin.so" becomes
// "libfooplatforminputcontextplugin", then "fooplatforminputcontextplugin", then "foo".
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

    // Every decimal count is limited to 0–8 by its spin box, so a session value outside that range
    // is shown, and later saved, clamped to the nearest end.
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
    // The combo is editable, so a name missing from the plugin list can still be typed. The stored
    // name is shown at once, while installedInputMethods runs through fillListOnEntry rather than
    // here.
    m_cbbImeName->setCurrentText(dm.config().readString(QStringLiteral("Config"), QString::fromLatin1(cfg::kInputMethod)));
    fillListOnEntry(m_cbbImeName, [] { return Read<QStringList>::of(installedInputMethods()); });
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
        // Box i starts from customValues at index i. QList::value yields an empty string when the
        // session holds fewer entries than there are boxes.
        auto *box = new QLineEdit(session.customValues.value(i), this);
        box->setObjectName(QString::fromLatin1(boxes[i].name));
        rows.add(QString::fromUtf8(boxes[i].caption), box);
        // m_captions keeps the same order as the boxes table, and btnOkClick relies on that order.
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
    // Captions are collected in creation order, so position i in settings.captions is the box that
    // was filled from customValues at index i.
    for (QLineEdit *box : m_captions)
        settings.captions << box->text();
    settings.quantityDecimals = m_rsAmount->value();
    settings.priceDecimals = m_rsPrice->value();
    settings.amountDecimals = m_rsTotal->value();
    settings.autoEmployeeCode = m_cbYGcode->isChecked();
    const Result r = saveCustomSettings(m_dm.db(), settings);
    // On failure nothing else changes: the session keeps its old values and the input method is
    // not written.
    if (!r.ok) {
        showResult(this, r);
        return;
    }
    // The run's values change only once the database holds them.
    m_dm.loadSessionSettings();
    // The input method is not part of CustomSettings. It goes only to the session and the config
    // file, trimmed, and sync is called right after writing it.
    m_dm.session().currentImeName = m_cbbImeName->currentText().trimmed();
    m_dm.config().writeString(QStringLiteral("Config"), QString::fromLatin1(cfg::kInputMethod), m_dm.session().currentImeName);
    m_dm.config().sync();
    showResult(this, r);
    accept();
}

} // namespace hotel
