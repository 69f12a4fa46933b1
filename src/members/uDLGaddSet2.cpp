/*
 * Edits one membership level: its code, name, discount rate and a points range. In edit mode the
 * constructor loads the stored level into the fields. save() builds a LevelForm from the fields
 * and passes it to saveLevel with the kept key, where a key of 0 means a new level. On success the
 * dialog keeps the returned number as savedCode and closes accepted; on failure showResult reports
 * it and the dialog stays open.
 */
#include "members/uDLGaddSet2.h"

#include "data/DataModule.h"
#include "members/CardSettings.h"
#include "members/MemberWidgets.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace hotel {

// Only mode 2 keeps the key. Any other mode gives 0, which save() passes on as a new level.
TDLGaddSet2::TDLGaddSet2(TdmData &dm, int mode, qint64 id, QWidget *parent) : QDialog(parent), m_dm(dm), m_id(mode == 2 ? id : 0)
{
    setObjectName(QStringLiteral("DLGaddSet2"));
    setWindowTitle(mode == 2 ? QStringLiteral("会员等级设置 - 修改") : QStringLiteral("会员等级设置 - 新增"));
    auto *grid = new QGridLayout(this);
    edtCode = new QLineEdit(this);
    edtCode->setObjectName(QStringLiteral("edtCode"));
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    rceRate = rateBox(this, "rceRate");
    rceBegin = rateBox(this, "rceBegin");
    rceEnd = rateBox(this, "rceEnd");
    grid->addWidget(new QLabel(QStringLiteral("编    号："), this), 0, 0);
    grid->addWidget(edtCode, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("级    别："), this), 1, 0);
    grid->addWidget(edtName, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("折 扣 率："), this), 2, 0);
    grid->addWidget(rceRate, 2, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("积分区间："), this), 3, 0);
    grid->addWidget(rceBegin, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("至"), this), 3, 2);
    grid->addWidget(rceEnd, 3, 3);
    QPushButton *ok = addDialogButtons(this, grid, 4, 4);
    connect(ok, &QPushButton::clicked, this, &TDLGaddSet2::save);
    installEnterNavigation(this);
    installEditKeys(
        this, [this] { save(); }, [this] { reject(); });

    // If the load fails, showResult reports it and the fields stay empty, but save() still passes
    // the nonzero key.
    if (m_id != 0) {
        if (const Read<LevelForm> level = loadLevel(dm.db(), m_id); showResult(this, level)) {
            edtCode->setText(level->code);
            edtName->setText(level->name);
            rceRate->setValue(level->rate);
            rceBegin->setValue(level->begin);
            rceEnd->setValue(level->end);
        }
    }
}

void TDLGaddSet2::save()
{
    const LevelForm form{edtCode->text(), edtName->text(), rceRate->value(), rceBegin->value(), rceEnd->value()};
    const Result r = saveLevel(m_dm.db(), form, m_id);
    if (!showResult(this, r))
        return;
    // The number saveLevel reports, kept for the caller to read through savedCode() after the
    // dialog is accepted.
    m_savedCode = r.number;
    accept();
}

} // namespace hotel
