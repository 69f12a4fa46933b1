/*
 * A modal editor for one report template: a tree of insertable tags, a plain-text HTML editor, and
 * a live preview filled from the variables and data sets it was given. Each edit marks the dialog
 * modified and restarts a 300 ms single-shot timer, so the preview is refilled only after typing
 * pauses. refreshPreview stops that timer, so an explicit call also cancels a pending one. Save
 * writes through saveReportTemplate and clears the modified flag. Closing goes through reject,
 * which offers to save unsaved changes first. The print preview button fills the current text and
 * hands the result to the shared report preview.
 */
#include "ui/print/ReportDesignerDialog.h"

#include "data/Messages.h"
#include "ui/DisplayFormat.h"
#include "ui/FieldKit.h"
#include "ui/print/PrintJob.h"
#include "ui/print/ReportPreview.h"
#include "ui/print/ReportTemplate.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hotel {

namespace {

QTreeWidgetItem *addTag(QTreeWidgetItem *parent, const QString &tag, const QString &note = {})
{
    // The tree label shows a newline as " … " so that a section pair fits on one row. The UserRole
    // data keeps the real text, and that text is what a double-click inserts.
    QString label = tag;
    label.replace(QLatin1Char('\n'), QStringLiteral(" … "));
    auto *item = new QTreeWidgetItem(parent, {label, note});
    item->setData(0, Qt::UserRole, tag);
    return item;
}

} // namespace

ReportDesignerDialog::ReportDesignerDialog(const QString &templateName, const ReportVariables &variables,
                                           const QList<ReportDataset> &datasets, QWidget *parent)
    : QDialog(parent), m_name(templateName), m_variables(variables), m_datasets(datasets)
{
    setObjectName(QStringLiteral("dlgReportDesigner"));
    setWindowTitle(QStringLiteral("报表设计 - ") + templateName);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(1200, 780);

    auto *pathLabel = new QLabel(QStringLiteral("报表文件：") + QDir::toNativeSeparators(reportTemplatePath(templateName)), this);
    pathLabel->setObjectName(QStringLiteral("lblPath"));
    pathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_fields = new QTreeWidget(this);
    m_fields->setObjectName(QStringLiteral("tvFields"));
    m_fields->setHeaderLabels({QStringLiteral("变量与字段（双击插入）"), QStringLiteral("说明")});
    m_fields->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName(QStringLiteral("edtTemplate"));
    QFont mono;
    mono.setFamilies({QStringLiteral("Consolas"), QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("monospace")});
    mono.setStyleHint(QFont::Monospace);
    m_editor->setFont(mono);
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab stops are four spaces wide in the editor's monospace font.
    m_editor->setTabStopDistance(4 * m_editor->fontMetrics().horizontalAdvance(QLatin1Char(' ')));

    m_preview = new QTextBrowser(this);
    m_preview->setObjectName(QStringLiteral("txtPreview"));
    // Links in the filled HTML are not followed, so clicking one never replaces the preview.
    m_preview->setOpenLinks(false);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(m_fields);
    splitter->addWidget(m_editor);
    splitter->addWidget(m_preview);
    splitter->setSizes({230, 500, 470});

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    auto *previewButton = new QPushButton(QStringLiteral("打印预览(&V)"), this);
    previewButton->setObjectName(QStringLiteral("btnPreview"));
    auto *saveButton = new QPushButton(QStringLiteral("保存(&S)"), this);
    saveButton->setObjectName(QStringLiteral("btnSave"));
    auto *closeButton = new QPushButton(QStringLiteral("关闭(&C)"), this);
    closeButton->setObjectName(QStringLiteral("btnClose"));
    // None of the three buttons becomes the default merely by having had focus, so Enter does not
    // save or close by accident.
    closeButton->setAutoDefault(false);
    saveButton->setAutoDefault(false);
    previewButton->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(previewButton);
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pathLabel);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);

    // Each keystroke restarts this single-shot timer, so a refresh runs 300 ms after the last one.
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(300);
    connect(m_timer, &QTimer::timeout, this, &ReportDesignerDialog::refreshPreview);

    fillFieldTree();

    // found is false for a rejected name and for a missing or unreadable file. In that case a
    // starter is generated from the data sets. It is not written until Save, and with the flag
    // reset below, closing without edits discards it without a prompt.
    const TemplateText source = loadReportTemplate(templateName);
    if (source.found) {
        m_editor->setPlainText(source.text);
    } else {
        m_editor->setPlainText(starterTemplate(templateName, datasets));
        m_status->setText(QStringLiteral("报表文件不存在，已生成新模板，保存后生效。"));
    }
    // The setPlainText above ran before textChanged was connected. The flag is still reset so that
    // a freshly opened template counts as unchanged.
    m_modified = false;
    refreshPreview();

    // Connected only after loading, so the initial text does not schedule a refresh. Later
    // setTemplateText calls do mark the dialog modified and schedule one.
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        m_modified = true;
        m_timer->start();
    });
    connect(m_fields, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) { insertTag(item); });
    connect(saveButton, &QPushButton::clicked, this, &ReportDesignerDialog::save);
    connect(previewButton, &QPushButton::clicked, this, &ReportDesignerDialog::showPrintPreview);
    connect(closeButton, &QPushButton::clicked, this, &ReportDesignerDialog::reject);
    // The platform save key (e.g. Ctrl+S) saves as well as the button does.
    auto *saveKey = new QShortcut(QKeySequence::Save, this);
    connect(saveKey, &QShortcut::activated, this, &ReportDesignerDialog::save);
}

QString ReportDesignerDialog::templateText() const
{
    return m_editor->toPlainText();
}

void ReportDesignerDialog::setTemplateText(const QString &text)
{
    m_editor->setPlainText(text);
}

void ReportDesignerDialog::fillFieldTree()
{
    auto *custom = new QTreeWidgetItem(m_fields, {QStringLiteral("自定义变量")});
    // Works on a copy so the three standard variables are always offered even when the caller
    // omitted them. Those show an empty note; the caller's variables show their current value as
    // the note.
    ReportVariables names = m_variables;
    for (const QString &standard : {QStringLiteral("sCurKHname"), QStringLiteral("memoDate"), QStringLiteral("memoCaption")}) {
        if (!names.contains(standard))
            names.insert(standard, QString());
    }
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        addTag(custom, QStringLiteral("{{%1}}").arg(it.key()), it.value());

    auto *system = new QTreeWidgetItem(m_fields, {QStringLiteral("系统变量")});
    addTag(system, QStringLiteral("{{printDate}}"), QStringLiteral("打印日期"));
    addTag(system, QStringLiteral("{{printTime}}"), QStringLiteral("打印时间"));

    for (int i = 0; i < m_datasets.size(); ++i) {
        const ReportDataset &data = m_datasets.at(i);
        // The first data set is always offered as "rows", {{count}} and {{sum.x}} whatever its
        // name, because fillReportTemplate publishes the first set under those names. Other sets
        // use their own name, e.g. a set "pay" gives {{#pay}}, {{pay_count}} and
        // {{pay_sum.amount}}.
        const QString list = i == 0 ? QStringLiteral("rows") : data.name;
        auto *top = new QTreeWidgetItem(m_fields, {QStringLiteral("数据集 ") + list});
        addTag(top, QStringLiteral("{{#%1}}\n{{/%1}}").arg(list), QStringLiteral("每条记录重复一次"));
        addTag(top, QStringLiteral("{{rowNo}}"), QStringLiteral("序号"));
        addTag(top, i == 0 ? QStringLiteral("{{count}}") : QStringLiteral("{{%1_count}}").arg(list), QStringLiteral("记录数"));
        const QStringList fields = data.fieldNames();
        const QVariantMap first = data.rows.value(0);
        for (int f = 0; f < fields.size(); ++f) {
            const QString &field = fields.at(f);
            // The note is the matching title. It is empty when titles are shorter than the fields
            // or the fields came from the rows.
            addTag(top, QStringLiteral("{{%1}}").arg(field), data.titles.value(f));
        }
        for (int f = 0; f < fields.size(); ++f) {
            const QString &field = fields.at(f);
            // Sum tags are judged from the first row alone. An empty data set offers none, and a
            // field whose first value is not numeric gets no sum tag.
            if (isNumericValue(first.value(field)))
                addTag(top, i == 0 ? QStringLiteral("{{sum.%1}}").arg(field) : QStringLiteral("{{%1_sum.%2}}").arg(list, field),
                       QStringLiteral("合计 ") + data.titles.value(f));
        }
    }
    m_fields->expandAll();
}

void ReportDesignerDialog::insertTag(QTreeWidgetItem *item)
{
    // Group headers carry no UserRole text, so double-clicking them does nothing.
    const QString tag = item ? item->data(0, Qt::UserRole).toString() : QString();
    if (tag.isEmpty())
        return;
    // Inserts at the cursor, replacing any selection. This fires textChanged, which marks the
    // dialog modified and schedules a refresh.
    m_editor->insertPlainText(tag);
    m_editor->setFocus();
}

void ReportDesignerDialog::refreshPreview()
{
    m_timer->stop();
    const FilledReport filled = fillReportTemplate(templateText(), m_variables, m_datasets);
    // On a template error the previous preview is left in place, and only the status line shows
    // the error.
    if (!filled.ok) {
        m_status->setStyleSheet(QStringLiteral("color: #b00000;"));
        m_status->setText(QStringLiteral("模板错误：") + filled.error);
        return;
    }
    m_status->setStyleSheet(QString());
    // Only an earlier error message is cleared. Notices such as "saved" or "new template" stay
    // until replaced.
    if (m_status->text().startsWith(QStringLiteral("模板错误")))
        m_status->clear();
    // setHtml scrolls back to the top, so the position is kept across refreshes while one types.
    const int scroll = m_preview->verticalScrollBar() ? m_preview->verticalScrollBar()->value() : 0;
    m_preview->setHtml(filled.html);
    if (m_preview->verticalScrollBar())
        m_preview->verticalScrollBar()->setValue(scroll);
}

bool ReportDesignerDialog::save()
{
    // On failure the message has been shown and m_modified stays true, so closing still asks to
    // save.
    if (!showResult(this, saveReportTemplate(m_name, templateText())))
        return false;
    m_modified = false;
    m_saved = true;
    m_status->setStyleSheet(QString());
    m_status->setText(QStringLiteral("已保存。"));
    return true;
}

void ReportDesignerDialog::showPrintPreview()
{
    // Fills the template again instead of reusing the preview, so edits still waiting on the timer
    // are included.
    const FilledReport filled = fillReportTemplate(templateText(), m_variables, m_datasets);
    if (!filled.ok) {
        ShowMess(QStringLiteral("报表模板有错误：") + filled.error, MessKind::Error);
        return;
    }
    PrintJob job;
    job.name = m_name;
    job.html = filled.html;
    job.page = filled.page;
    // The data sets travel with the job alongside the filled HTML.
    job.datasets = m_datasets;
    showReportPreview(job, this);
}

bool ReportDesignerDialog::confirmLeave()
{
    if (!m_modified)
        return true;
    // Any answer but Yes leaves without saving. A failed save returns false, and the dialog stays
    // open.
    if (ShowMess(QStringLiteral("报表模板已修改，要保存吗？"), MessKind::Question) == kAnswerYes)
        return save();
    return true;
}

void ReportDesignerDialog::reject()
{
    // The close button and the Escape key both arrive here.
    if (confirmLeave())
        QDialog::reject();
}

} // namespace hotel
