/*
 * Data cleanup dialog. It shows one checkbox per cleanupChoices entry in two columns, plus a date
 * and time limit that is enabled only while the history choice is ticked. OK first asks for
 * confirmation, even when nothing is ticked. It then collects the indexes of the ticked boxes and
 * passes them, with the limit as a QDateTime, to cleanupData under a wait cursor. The date box is
 * a TypedDateEdit, so a whole date can be typed in one go.
 */
#include "admin/uFrmDataClear.h"

#include "admin/DataCleanup.h"
#include "admin/uFrmDataBack.h"
#include "data/DataModule.h"
#include "data/Messages.h"
#include "ui/FieldKit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace hotel {

namespace {

// A date box that takes a whole date typed in one go ("2026-11-01"): typing over the whole text, or from
// its start or end, begins at the year, and the "-" typed after a full section, which has already moved
// on by itself, does not skip the next section.
class TypedDateEdit : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

protected:
    // Only a single printable character with at most Shift or keypad modifiers gets special
    // handling; everything else goes straight to QDateEdit.
    void keyPressEvent(QKeyEvent *event) override
    {
        const QString typed = event->text();
        QLineEdit *edit = lineEdit();
        if (typed.size() == 1 && typed[0].isPrint() && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
            const QString text = edit->text();
            const bool selected = edit->hasSelectedText();
            const int at = selected ? edit->selectionStart() : edit->cursorPosition();
            const bool whole = selected && edit->selectedText() == text;
            // The end counts as an edge only when the text is as long as the display format (10
            // for "yyyy-MM-dd"). A partly typed date's end therefore does not send typing back to
            // the year.
            const bool atEdge = !selected && (at == 0 || (at == text.size() && text.size() == displayFormat().size()));
            // A digit typed over the whole text, at the start, or at the end of a complete date
            // selects the year section, so "2026" overwrites the year.
            if (typed[0].isDigit() && (whole || atEdge)) {
                setCurrentSectionIndex(0);
                setSelectedSection(sectionAt(0));
            } else if (!typed[0].isDigit() && at > 0 && text.at(at - 1) == typed[0]) {
                event->accept();
                return;
            }
        }
        QDateEdit::keyPressEvent(event);
    }
};

} // namespace

TFrmDataClear::TFrmDataClear(TdmData &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmDataClear"));
    setWindowTitle(QStringLiteral("数据清理"));
    auto *text = new QLabel(QStringLiteral("    清理掉不需要的数据，及测试数据，数据被清理将不能恢复，请做好备份"), this);
    text->setWordWrap(true);

    auto *grid = new QGridLayout;
    const std::vector<CleanupChoice> &choices = cleanupChoices();
    for (int i = 0; i < static_cast<int>(choices.size()); ++i) {
        auto *box = new QCheckBox(QString::fromUtf8(choices[static_cast<size_t>(i)].caption), this);
        box->setObjectName(QStringLiteral("cb%1").arg(i + 1));
        // Box i goes to row i/2, column i%2; for example, index 5 lands in row 2, column 1. Object
        // names are one-based, but the index in m_boxes equals the choice index.
        grid->addWidget(box, i / 2, i % 2);
        m_boxes << box;
    }
    // The default limit is midnight one year before today.
    m_date = new TypedDateEdit(QDate::currentDate().addYears(-1), this);
    m_date->setObjectName(QStringLiteral("dtpDate"));
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setCalendarPopup(true);
    m_time = new QTimeEdit(QTime(0, 0), this);
    m_time->setObjectName(QStringLiteral("dtpTime"));
    m_time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto *limitRow = new QHBoxLayout;
    limitRow->addWidget(new QLabel(QStringLiteral("清理此时间以前的历史资料"), this));
    limitRow->addWidget(m_date);
    limitRow->addWidget(m_time);
    limitRow->addStretch();
    // Requires cleanupChoices to have more than kHistoryChoice entries, since m_boxes has one box
    // per choice.
    QCheckBox *history = m_boxes[kHistoryChoice];
    auto enableLimit = [this, history] {
        m_date->setEnabled(history->isChecked());
        m_time->setEnabled(history->isChecked());
    };
    connect(history, &QCheckBox::toggled, this, enableLimit);
    // Called once so the limit widgets start in step with the box, which is unticked at first.
    enableLimit();

    auto *btnAll = makeButton(this, "btnAll", QStringLiteral("全选"));
    auto *btnNone = makeButton(this, "btnNone", QStringLiteral("不选"));
    auto *btnOk = makeButton(this, "btnOk", QStringLiteral("确定"));
    auto *btnClose = makeButton(this, "btnClose", QStringLiteral("关闭"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(grid);
    layout->addLayout(limitRow);
    layout->addLayout(buttonRow({btnAll, btnNone, btnOk, btnClose}));
    setMinimumWidth(440);

    connect(btnAll, &QPushButton::clicked, this, [this] {
        for (QCheckBox *b : m_boxes)
            b->setChecked(true);
    });
    connect(btnNone, &QPushButton::clicked, this, [this] {
        for (QCheckBox *b : m_boxes)
            b->setChecked(false);
    });
    connect(btnOk, &QPushButton::clicked, this, &TFrmDataClear::btnOkClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmDataClear::btnOkClick()
{
    if (ShowMess(
            QStringLiteral("数据清理，将删除所有列表框所选中的所有数据表的数据，\n建议您在清理之前，备份当前数据，真的要清除当前数据吗？"),
            MessKind::Question)
        != kAnswerYes)
        return;
    std::vector<int> chosen;
    // Indexes are positions in cleanupChoices, in ascending order. The date and time are passed
    // even when the history box is unticked and the widgets are disabled.
    for (int i = 0; i < m_boxes.size(); ++i)
        if (m_boxes[i]->isChecked())
            chosen.push_back(i);
    Result r;
    {
        BusyCursor busy;
        r = cleanupData(m_dm.db(), chosen, QDateTime(m_date->date(), m_time->time()));
    }
    showResult(this, r);
}

} // namespace hotel
