#pragma once

#include <QDialog>

namespace hotel {

class DataGrid;
class TdmData;

// "会员卡设置": card levels above, discount schemes and count-card modes below.
class TfrmHYcardSet : public QDialog {
    Q_OBJECT
public:
    explicit TfrmHYcardSet(TdmData &dm, QWidget *parent = nullptr);

    DataGrid *levels() const { return m_levels; }
    DataGrid *schemes() const { return m_schemes; }
    // Reopens both lists; the current rows move to these codes when given.
    void refresh(const QString &levelCode = {}, const QString &schemeCode = {});

private:
    void editLevel(int mode);
    void deleteLevelRow();
    void editScheme(int mode);
    void deleteSchemeRow();

    TdmData &m_dm;
    DataGrid *m_levels;
    DataGrid *m_schemes;
};

} // namespace hotel
