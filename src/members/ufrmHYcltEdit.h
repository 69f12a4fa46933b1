#pragma once

#include "members/MemberWidgets.h"
#include "members/Members.h"
#include "ui/EditWindow.h"

#include <memory>

namespace Ui {
class TfrmHYcltEdit;
} // namespace Ui

namespace hotel {

class DataGrid;
struct Openers;

// "会员档案资料": one member card, new (mode 0) or the register's current row (mode 1).
class TfrmHYcltEdit : public EditWindow {
    Q_OBJECT
public:
    // registerGrid: the register's list, which the record navigator moves through when editing.
    TfrmHYcltEdit(TdmData &dm, const Openers &openers, int mode, qint64 id, QWidget *parent = nullptr, DataGrid *registerGrid = nullptr);
    ~TfrmHYcltEdit() override;

    bool savedAny() const { return m_savedAny; }

protected:
    void saveRecord() override;

private:
    void setUpForm();
    void clearRecord();
    void loadRecord(qint64 id);
    void kindChosen(int kind);
    void schemeChosen();
    void convertConsumption();
    MemberForm readForm() const;

    std::unique_ptr<Ui::TfrmHYcltEdit> m_ui;
    const Openers &m_openers;
    DataGrid *m_registerGrid;
    qint64 m_id = 0;
    bool m_savedAny = false;
    int m_conversions = 0;
    OptionalDate m_birthday, m_fromDate, m_toDate;
};

} // namespace hotel
