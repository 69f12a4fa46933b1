/*
 * Four-page wizard that imports an Excel workbook into the table given at construction. The pages
 * are: choose a file, view one sheet, map each target field to a sheet column, then edit a preview
 * and import it. enterStep is where the page changes. It reads the workbook on every entry to step
 * 1, rebuilds the mapping on step 2 and converts the sheet on step 3, falling back a step when
 * reading or matching fails. m_book, m_mappings and the grids carry data between steps. finish
 * reads the preview back from its grid, so cell edits and deleted rows are what gets imported.
 */
#include "admin/uFrmExcelImport.h"

#include "admin/SampleWorkbooks.h"
#include "data/DataModule.h"
#include "data/Messages.h"
#include "ui/FieldKit.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace hotel {

namespace {

constexpr int kColumnWidth = 75;

// Creates a page with a bold caption and appends it to the stack, so page order equals step
// number. The page's layout is handed back through the reference parameter for the caller to fill.
QWidget *page(QStackedWidget *pages, const QString &title, QVBoxLayout *&layout)
{
    auto *w = new QWidget(pages);
    layout = new QVBoxLayout(w);
    auto *caption = new QLabel(QStringLiteral("<b>%1</b>").arg(title.toHtmlEscaped()), w);
    layout->addWidget(caption);
    pages->addWidget(w);
    return w;
}

// All three grids share these default column and row sizes. Only the sheet grid is made read-only
// later, so preview cells stay editable.
QTableWidget *grid(QWidget *parent, const char *name)
{
    auto *g = new QTableWidget(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    g->verticalHeader()->setDefaultSectionSize(22);
    return g;
}

// Joins the texts with newlines into one word-wrapped label.
QLabel *lines(QWidget *parent, const QStringList &texts)
{
    auto *label = new QLabel(texts.join(QLatin1Char('\n')), parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The table name selects the sample workbook, the field mappings, the conversion and the import
// target.
TFrmExcelImport::TFrmExcelImport(TdmData &dm, const QString &table, QWidget *parent) : QDialog(parent), m_dm(dm), m_table(table)
{
    setObjectName(QStringLiteral("FrmExcelImport"));
    setWindowTitle(QStringLiteral("Excel 数据导入"));
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    QVBoxLayout *layout = nullptr;

    // Step 0: preparation.
    QWidget *p0 = page(m_pages, QStringLiteral(" 数据准备 "), layout);
    layout->addWidget(new QLabel(QStringLiteral("欢迎使用Velmora数据导入向导"), p0));
    layout->addWidget(new QLabel(QStringLiteral("您可以参考以下模版来制做导入源文件"), p0));
    m_edtSamplePath = new QLineEdit(QDir::toNativeSeparators(sampleWorkbookPath(dm.sharedDir(), table)), p0);
    m_edtSamplePath->setObjectName(QStringLiteral("edtSamplePath"));
    m_edtSamplePath->setReadOnly(true);
    auto *btnSample = makeButton(p0, "btnOpenSample", QStringLiteral("打开"));
    auto *sampleRow = new QHBoxLayout;
    sampleRow->addWidget(m_edtSamplePath, 1);
    sampleRow->addWidget(btnSample);
    layout->addLayout(sampleRow);
    layout->addWidget(new QLabel(QStringLiteral("请选择要导入的Excel源文件"), p0));
    m_edtXlsFileName = new QLineEdit(p0);
    m_edtXlsFileName->setObjectName(QStringLiteral("edtXlsFileName"));
    auto *btnXls = makeButton(p0, "btnOpenXls", QStringLiteral("打开"));
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_edtXlsFileName, 1);
    fileRow->addWidget(btnXls);
    layout->addLayout(fileRow);
    layout->addStretch();

    // Step 1: the sheet.
    QWidget *p1 = page(m_pages, QStringLiteral(" 源 文 件 "), layout);
    m_sheets = new QComboBox(p1);
    m_sheets->setObjectName(QStringLiteral("ComboBox1"));
    m_sheetGrid = grid(p1, "DBGridEh1");
    m_sheetGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_sheets);
    layout->addWidget(m_sheetGrid, 1);
    layout->addWidget(new QLabel(QStringLiteral("以上是要导入的数据，请检查是否有误！"), p1));

    // Step 2: the mapping.
    QWidget *p2 = page(m_pages, QStringLiteral(" 对应字段 "), layout);
    m_mapGrid = grid(p2, "DBGridEh2");
    m_mapGrid->setColumnCount(2);
    m_mapGrid->setHorizontalHeaderLabels({QStringLiteral("源字段名"), QStringLiteral("对应的Excel字段")});
    m_mapGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(m_mapGrid, 1);
    layout->addWidget(
        lines(p2,
              {QStringLiteral("“源字段名”是指在本系统资料中显示的字段名称（中文）"),
               QStringLiteral("“对应的Excel字段”是指在Excel表格中显示的第一行名称（中文）"),
               QStringLiteral("请从对应的Excel字段列表中选择相对应的项目来，匹配源字段；若没有对应的源字段，请把该源字段清为空白即可。")}));

    // Step 3: the preview.
    QWidget *p3 = page(m_pages, QStringLiteral(" 结果预览 "), layout);
    m_previewGrid = grid(p3, "DBGridEh3");
    // The user selects cells across rows. selectedRows only reports rows whose every column is
    // selected, as when rows are picked from the vertical header.
    m_previewGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_previewGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_previewGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_progress = new QProgressBar(p3);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->hide();
    layout->addWidget(m_previewGrid, 1);
    layout->addWidget(m_progress);
    layout->addWidget(lines(p3,
                            {QStringLiteral("以上表格处于预览状态，未正式导入数据库中"), QStringLiteral("你可以在些表格中将各项补充完整"),
                             QStringLiteral("要批量修改时，请先把鼠标移动在左边的固定列上，当鼠标变为黑箭头时，再配合CTRL或SHIFT键"),
                             QStringLiteral("来选择要修改的行，然后右键点击要修改的某列，在弹出的对话框中输入要修改的值即可。"),
                             QStringLiteral("对于不需要导入的行（系统中不允许导入空行，如果出现空行，可以选中空行），然后删除。")}));

    m_btnPrior = makeButton(this, "btnPrior", QStringLiteral("上一步"));
    m_btnNext = makeButton(this, "btnNext", QStringLiteral("下一步"));
    auto *btnCancel = makeButton(this, "btnCancel", QStringLiteral("取  消"));
    auto *main = new QVBoxLayout(this);
    main->addWidget(m_pages, 1);
    main->addLayout(buttonRow({m_btnPrior, m_btnNext, btnCancel}));
    resize(760, 520);

    // Replaceable like the other dialogs; an empty name from a cancelled picker leaves the file
    // box as it was.
    chooseWorkbook = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("请选择excel源文件"), {}, QStringLiteral("Excel文件 (*.xls *.xlsx)"));
    };
    connect(btnSample, &QPushButton::clicked, this, [this] {
        if (QFileInfo::exists(m_edtSamplePath->text()))
            QDesktopServices::openUrl(QUrl::fromLocalFile(m_edtSamplePath->text()));
        else
            ShowMess(QStringLiteral("例子Excel文件不存在，请检查！"), MessKind::Information);
    });
    connect(btnXls, &QPushButton::clicked, this, [this] {
        const QString file = chooseWorkbook();
        if (!file.isEmpty())
            m_edtXlsFileName->setText(QDir::toNativeSeparators(file));
    });
    // Changing sheets redraws only the step-1 grid. The mapping and preview read the current sheet
    // when their steps are entered.
    connect(m_sheets, &QComboBox::currentIndexChanged, this, &TFrmExcelImport::showSheet);
    connect(m_previewGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("批量修改当前所选列"), this, &TFrmExcelImport::setSelectedColumn);
        menu.addAction(QStringLiteral("删除当前指定所选行"), this, &TFrmExcelImport::deleteSelectedRows);
        // The menu is shown at the click point converted from viewport to screen coordinates. Both
        // actions work on the current selection.
        menu.exec(m_previewGrid->viewport()->mapToGlobal(at));
    });
    connect(m_btnPrior, &QPushButton::clicked, this, &TFrmExcelImport::btnPriorClick);
    connect(m_btnNext, &QPushButton::clicked, this, &TFrmExcelImport::btnNextClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Entering step 0 disables Prior and labels Next.
    enterStep(0);
}

void TFrmExcelImport::btnPriorClick()
{
    // Going back reloads nothing for step 0. Moving forward from step 0 again rereads the file.
    if (m_step > 0)
        enterStep(m_step - 1);
}

void TFrmExcelImport::btnNextClick()
{
    // On the last page Next reads as finish. The dialog is accepted only when finish succeeds;
    // otherwise the preview stays open for correction.
    if (m_step == 3) {
        if (finish())
            accept();
        return;
    }
    enterStep(m_step + 1);
}

void TFrmExcelImport::enterStep(int step)
{
    if (step == 1) {
        Workbook book;
        // A failed read is reported and the wizard stays on step 0. m_book is replaced only on
        // success, so a bad file never clears the previous workbook.
        const Result r = readWorkbook(m_edtXlsFileName->text().trimmed(), book);
        if (!r.ok) {
            showResult(this, r);
            step = 0;
        } else {
            m_book = book;
            // The blocker stops clear, addItem and setCurrentIndex from each calling showSheet.
            // The grid is drawn once, explicitly, afterwards. With no sheets the index stays -1
            // and showSheet empties the grid.
            const QSignalBlocker quiet(m_sheets);
            m_sheets->clear();
            for (const Sheet &s : m_book.sheets)
                m_sheets->addItem(s.name);
            m_sheets->setCurrentIndex(0);
            showSheet();
        }
    } else if (step == 2) {
        buildMapping();
    } else if (step == 3 && !buildPreview()) {
        step = 2; // nothing to preview: the mapping is what needs changing
    }
    m_step = step;
    m_pages->setCurrentIndex(step);
    m_btnPrior->setEnabled(step > 0);
    m_btnNext->setText(step == 3 ? QStringLiteral("完成") : QStringLiteral("下一步"));
}

void TFrmExcelImport::showSheet()
{
    const int index = m_sheets->currentIndex();
    m_sheetGrid->clear();
    // An index of -1, from an empty workbook, or any out-of-range index leaves an empty grid.
    if (index < 0 || index >= m_book.sheets.size()) {
        m_sheetGrid->setRowCount(0);
        m_sheetGrid->setColumnCount(0);
        return;
    }
    const Sheet &sheet = m_book.sheets[index];
    m_sheetGrid->setColumnCount(static_cast<int>(sheet.columns.size()));
    m_sheetGrid->setHorizontalHeaderLabels(sheet.columns);
    m_sheetGrid->setRowCount(static_cast<int>(sheet.rows.size()));
    for (int r = 0; r < sheet.rows.size(); ++r)
        for (int c = 0; c < sheet.columns.size(); ++c)
            m_sheetGrid->setItem(r, c, new QTableWidgetItem(sheet.rows[r].value(c)));
}

void TFrmExcelImport::buildMapping()
{
    // A failed read is reported, yet m_mappings is still taken from the Read's value.
    const Read<std::vector<ImportMapping>> mappings = importMappings(m_dm.db(), m_table);
    showResult(this, mappings);
    m_mappings = *mappings;
    const int index = m_sheets->currentIndex();
    const QStringList columns = index >= 0 && index < m_book.sheets.size() ? m_book.sheets[index].columns : QStringList();
    m_mapGrid->setRowCount(static_cast<int>(m_mappings.size()));
    for (int i = 0; i < static_cast<int>(m_mappings.size()); ++i) {
        const ImportMapping &m = m_mappings[static_cast<size_t>(i)];
        auto *caption = new QTableWidgetItem(m.caption);
        caption->setFlags(caption->flags() & ~Qt::ItemIsEditable);
        m_mapGrid->setItem(i, 0, caption);
        auto *choice = new QComboBox(m_mapGrid);
        choice->setObjectName(QStringLiteral("cbbField%1").arg(i));
        // The blank first item means "not mapped", so the combo index is the column's position
        // plus one. For example, a stored column found at position 2 selects index 3, and a column
        // absent from the sheet gives indexOf -1, which selects blank at 0.
        choice->addItem(QString());
        choice->addItems(columns);
        choice->setCurrentIndex(std::max(0, static_cast<int>(columns.indexOf(m.excelColumn)) + 1));
        m_mapGrid->setCellWidget(i, 1, choice);
    }
}

bool TFrmExcelImport::buildPreview()
{
    // Copies each combo's text back into m_mappings. A blank choice leaves excelColumn empty for
    // that field.
    for (int i = 0; i < static_cast<int>(m_mappings.size()); ++i)
        if (auto *choice = qobject_cast<QComboBox *>(m_mapGrid->cellWidget(i, 1)))
            m_mappings[static_cast<size_t>(i)].excelColumn = choice->currentText();
    const int index = m_sheets->currentIndex();
    // Takes a copy of the current sheet, or an empty Sheet when no valid sheet is selected.
    const Sheet sheet = index >= 0 && index < m_book.sheets.size() ? m_book.sheets[index] : Sheet();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The range starts at 1 and is at least 1..1, so an empty sheet still gives a valid bar.
    m_progress->setRange(1, std::max(1, static_cast<int>(sheet.rows.size())));
    m_progress->show();
    Preview preview;
    // The callback receives the row being converted. processEvents repaints the bar but excludes
    // user input, so no clicks reach the wizard mid-conversion.
    const Result r = convertSheet(m_table, sheet, m_mappings, preview, [this](int row) {
        m_progress->setValue(row);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    m_progress->hide();
    QApplication::restoreOverrideCursor();
    // Only the nothing-matched result keeps the wizard on the mapping page. Any other failure
    // still fills the preview and is reported afterwards.
    if (r.message == kNothingMatchedText) {
        showResult(this, r);
        return false;
    }

    m_previewGrid->clear();
    m_previewGrid->setColumnCount(static_cast<int>(preview.fields.size()));
    m_previewGrid->setHorizontalHeaderLabels(preview.captions);
    m_previewGrid->setRowCount(static_cast<int>(preview.rows.size()));
    for (int row = 0; row < preview.rows.size(); ++row)
        for (int c = 0; c < preview.fields.size(); ++c)
            m_previewGrid->setItem(row, c, new QTableWidgetItem(preview.rows[row].value(c)));
    if (!r.ok)
        showResult(this, r);
    return true;
}

Preview TFrmExcelImport::previewFromGrid() const
{
    // Field and caption lists come from every mapping in order, mapped or not. Values come from
    // grid columns by position, and a cell with no item reads as empty.
    Preview preview;
    for (const ImportMapping &m : m_mappings) {
        preview.fields << m.field;
        preview.captions << m.caption;
    }
    for (int row = 0; row < m_previewGrid->rowCount(); ++row) {
        QStringList values;
        for (int c = 0; c < m_previewGrid->columnCount(); ++c)
            values << (m_previewGrid->item(row, c) ? m_previewGrid->item(row, c)->text() : QString());
        preview.rows << values;
    }
    return preview;
}

bool TFrmExcelImport::finish()
{
    const Preview preview = previewFromGrid();
    // Problems are checked on the grid's current content, including the user's edits and
    // deletions.
    const Read<std::vector<ImportProblem>> found = importProblems(m_dm.db(), m_table, preview);
    if (!showResult(this, found))
        return false;
    const std::vector<ImportProblem> &problems = *found;
    ProblemRows problemRows = ProblemRows::Refuse;
    if (!problems.empty()) {
        // Only rows with some non-blank text count. For example, 5 rows with one blank and 4
        // problems give 4 <= 4, so a warning is shown and nothing is imported. Five non-blank rows
        // with 2 problems instead ask whether to skip those rows.
        int rows = 0;
        for (const QStringList &row : preview.rows)
            rows += row.join(QString()).trimmed().isEmpty() ? 0 : 1;
        const QString text = importProblemsText(problems);
        // Either the rows are left out or nothing is imported and the preview stays to be corrected.
        if (rows <= static_cast<int>(problems.size())) {
            ShowMess(text, MessKind::Warning);
            return false;
        }
        if (ShowMess(text + QStringLiteral("\n\n跳过这些行，导入其余的行吗？（选“否”则不导入任何数据）"), MessKind::Question) != kAnswerYes)
            return false;
        problemRows = ProblemRows::Skip;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Rows are refused by default and skipped only when problems were found and the user agreed.
    // The import's Result decides whether the wizard closes.
    const Result r = importPreview(m_dm.db(), m_table, preview, problemRows);
    QApplication::restoreOverrideCursor();
    return showResult(this, r);
}

QList<int> TFrmExcelImport::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &i : m_previewGrid->selectionModel()->selectedRows())
        rows << i.row();
    return rows;
}

void TFrmExcelImport::setSelectedColumn()
{
    const QList<int> rows = selectedRows();
    // The target column is the current cell's, which is where the right click usually lands.
    const int column = m_previewGrid->currentColumn();
    if (rows.isEmpty() || column < 0) {
        ShowMess(QStringLiteral("请选中要更新的行，前面的固定行显示为箭头，\n表示选中行！"), MessKind::Information);
        return;
    }
    bool accepted = false;
    const QString value = QInputDialog::getText(this, QStringLiteral("批量修改当前列"), QStringLiteral("请输入要填写的字段值："),
                                                QLineEdit::Normal, {}, &accepted);
    // A cancelled or empty answer changes nothing, so this action cannot blank out cells.
    if (!accepted || value.isEmpty())
        return;
    for (int row : rows)
        m_previewGrid->setItem(row, column, new QTableWidgetItem(value));
}

void TFrmExcelImport::deleteSelectedRows()
{
    QList<int> rows = selectedRows();
    if (rows.isEmpty()) {
        // With no whole row selected, only the current row is offered for deletion, after
        // confirmation.
        const int current = m_previewGrid->currentRow();
        if (current >= 0 && ShowMess(QStringLiteral("真的要删除当前行吗？"), MessKind::Question) == kAnswerYes)
            m_previewGrid->removeRow(current);
        return;
    }
    if (ShowMess(QStringLiteral("真的要删除当前选中的多行数据吗？"), MessKind::Question) != kAnswerYes)
        return;
    // Rows are removed from the highest index down, so earlier removals do not shift rows still to
    // be removed. For example, with rows 2 and 5 selected, row 5 goes first, then row 2.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows)
        m_previewGrid->removeRow(row);
}

} // namespace hotel
