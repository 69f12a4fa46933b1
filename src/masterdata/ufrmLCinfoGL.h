#pragma once

#include "masterdata/CodedTableWindow.h"

class QLineEdit;
class QPlainTextEdit;

namespace hotel {

// "楼层信息设置": the floors, edited in place. "设置" opens the floor list template "frLCinfoGL".
class TfrmLCinfoGL : public CodedTableWindow {
    Q_OBJECT
public:
    explicit TfrmLCinfoGL(TdmData &dm, QWidget *parent = nullptr);

protected:
    BoundQuery listQuery() const override;
    void clearOwnFields() override;
    void loadOwnFields() override;
    Result storePanel(qint64 id, const QString &code, const QString &name, bool editing) override;
    void designReport() override;

private:
    QLineEdit *m_searchCode;
    QLineEdit *m_searchName;
    QLineEdit *m_searchRemark;
    QPlainTextEdit *m_remark;
};

} // namespace hotel
