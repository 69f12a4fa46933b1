/*
 * An edit window for one employee record, with a photo and, when the session says so, automatic
 * numbering. The constructor builds the form, clears it and, for a new record, fetches the next
 * number and locks the code box. In edit mode the caller loads a record with loadEmployee, and a
 * navigator can step through the register grid's rows. saveRecord collects the fields with
 * employeeFromFields and passes them to saveEmployee, then shows a replacement number, clears for
 * the next entry when 连续新增 is checked, or closes.
 */
#include "catalogue/uFrmEmpEdit.h"

#include "catalogue/CatalogueWidgets.h"
#include "catalogue/CodeLists.h"
#include "catalogue/uFrmImageView.h"
#include "data/DataModule.h"
#include "data/Messages.h"
#include "ui/DataGrid.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"
#include "ui/PhotoField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hotel {

namespace {

// An editable drop-down filled through fillListOnEntry from codeListNames; the lambda holds dm by
// reference, so the TdmData must outlive the box.
QComboBox *codeListBox(const char *name, const QString &type, TdmData &dm, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    fillListOnEntry(box, [&dm, type] { return codeListNames(dm.db(), type); });
    return box;
}

} // namespace

TfrmEmpEdit::TfrmEmpEdit(TdmData &dm, int mode, QWidget *parent, DataGrid *registerGrid)
    : EditWindow(dm, mode, parent), m_registerGrid(registerGrid), m_autoNumbers(dm.session().autoEmployeeCode)
{
    setObjectName(QStringLiteral("frmEmpEdit"));
    setWindowTitle(mode == EditMode::Edit ? QStringLiteral("员工档案信息 - 修改") : QStringLiteral("员工档案信息 - 新增"));
    buildForm();
    clearFields();
    // fillNextNumber runs after clearFields so the generated number is not wiped.
    if (isNew())
        fillNextNumber();
}

void TfrmEmpEdit::buildForm()
{
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *fields = new QGridLayout;
    FieldRows rows(fields, 1);
    auto line = [this](const char *name, int length) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(length);
        return edit;
    };
    m_code = line("edtcode", 50);
    m_name = line("edtName", 50);
    m_sex = new QComboBox(this);
    m_sex->setObjectName(QStringLiteral("cbbsex"));
    m_sex->addItems({QStringLiteral("男"), QStringLiteral("女")});
    m_dept = codeListBox("cbbdept", QStringLiteral("dept"), dm(), this);
    m_duty = codeListBox("cbbduty", QStringLiteral("empduty"), dm(), this);
    m_phone = line("edtphone", 50);
    m_memo = makeMemo(QStringLiteral("Mem"), this);
    m_inactive = new QCheckBox(QStringLiteral("停用"), this);
    m_inactive->setObjectName(QStringLiteral("cbFlag"));
    rows.add(QStringLiteral("员工编号："), m_code, FieldRows::Required);
    rows.add(QStringLiteral("员工姓名："), m_name);
    rows.add(QStringLiteral("性    别："), m_sex);
    rows.add(QStringLiteral("部    门："), m_dept);
    rows.add(QStringLiteral("职    务："), m_duty);
    rows.add(QStringLiteral("电    话："), m_phone);
    rows.add(QStringLiteral("备注信息："), m_memo);
    rows.add(QString(), m_inactive);
    fields->setColumnStretch(1, 1);
    top->addLayout(fields, 1);

    auto *photo = new QVBoxLayout;
    photo->addWidget(new QLabel(QStringLiteral("相    片："), this));
    m_photo = new PhotoField(QSize(102, 100), this);
    m_photo->picture()->setToolTip(QStringLiteral("最佳大小：(102*100)"));
    m_photo->setViewer(&TfrmImageView::view);
    photo->addWidget(m_photo);
    photo->addStretch(1);
    top->addLayout(photo);
    outer->addLayout(top);

    auto *bottom = new QHBoxLayout;
    m_continuous = new QCheckBox(QStringLiteral("连续新增"), this);
    m_continuous->setObjectName(QStringLiteral("cbContinue"));
    // 连续新增 applies only to new records.
    m_continuous->setVisible(isNew());
    bottom->addWidget(m_continuous);
    QWidget *navigator = makeRecordNavigator(
        this, [this] { return m_registerGrid; }, [this](qint64 id) { loadEmployee(id); });
    // Hidden for new records and when no register grid was given.
    navigator->setVisible(!isNew() && m_registerGrid);
    bottom->addWidget(navigator);
    bottom->addStretch(1);
    const OkCancel buttons = addOkCancel(bottom, this);
    outer->addLayout(bottom);
    connect(buttons.ok, &QPushButton::clicked, this, [this] { saveRecord(); });
    connect(buttons.cancel, &QPushButton::clicked, this, [this] { reject(); });
    resize(520, sizeHint().height());
}

void TfrmEmpEdit::clearFields()
{
    m_id = 0;
    for (QLineEdit *e : {m_code, m_name, m_phone})
        e->clear();
    m_sex->setCurrentIndex(0);
    // Editable boxes are blanked through their text, so an empty department is kept rather than
    // the first list item.
    m_dept->setCurrentText(QString());
    m_duty->setCurrentText(QString());
    m_memo->clear();
    m_inactive->setChecked(false);
    m_photo->clear();
}

void TfrmEmpEdit::fillNextNumber()
{
    // With manual numbering the code box stays as clearFields left it, blank.
    if (!m_autoNumbers)
        return;
    const Read<QString> next = nextEmployeeCode(db());
    if (!next) {
        // The stored numbers cannot be counted on: say why and let the number be typed.
        ShowMess(next.message, MessKind::Warning);
        m_code->clear();
        // The box is unlocked so that a number can be typed by hand.
        setFieldLocked(m_code, false);
        return;
    }
    m_code->setText(*next);
    // Locked so the generated number cannot be typed over.
    setFieldLocked(m_code, true);
}

bool TfrmEmpEdit::loadEmployee(qint64 id)
{
    const Read<Employee> e = hotel::loadEmployee(db(), id);
    // On failure showResult reports it, the fields keep their previous content, and the caller
    // gets false.
    if (!showResult(this, e))
        return false;
    m_id = e->id;
    m_code->setText(e->code);
    m_name->setText(e->name);
    SelectComboItem(e->sex, m_sex);
    m_dept->setCurrentText(e->dept);
    m_duty->setCurrentText(e->duty);
    m_phone->setText(e->phone);
    m_memo->setPlainText(e->memo);
    m_inactive->setChecked(e->inactive);
    // Both the file name and the bytes are kept; employeeFromFields writes both back.
    m_photo->setPhoto(e->imagePath, e->photo);
    return true;
}

Employee TfrmEmpEdit::employeeFromFields() const
{
    Employee e;
    // A new record always goes out with id 0, even after loadEmployee or an earlier save in
    // continuous mode.
    e.id = isNew() ? 0 : m_id;
    e.code = m_code->text();
    e.name = m_name->text();
    e.sex = m_sex->currentText();
    e.dept = m_dept->currentText();
    e.duty = m_duty->currentText();
    e.phone = m_phone->text();
    e.memo = m_memo->toPlainText();
    e.inactive = m_inactive->isChecked();
    e.imagePath = m_photo->fileName();
    e.photo = m_photo->bytes();
    return e;
}

void TfrmEmpEdit::saveRecord()
{
    // m_autoNumbers tells saveEmployee whether the number was generated.
    const Result saved = saveEmployee(db(), employeeFromFields(), m_autoNumbers);
    if (saved.renumbered) {
        // The number was taken meanwhile: the next free one goes into the box; a second 确定 saves.
        m_code->setText(saved.number);
        return;
    }
    if (!showResult(this, saved))
        return;
    // savedId becomes non-zero on any successful save, so the register sees a change even when the
    // window is later closed with 取消 after continuous entries.
    m_savedId = saved.id;
    if (isNew() && m_continuous->isChecked()) {
        clearFields();
        fillNextNumber();
        (m_autoNumbers ? m_name : m_code)->setFocus();
        return;
    }
    acceptSaved();
}

} // namespace hotel
