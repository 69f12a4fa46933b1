#pragma once

#include "masterdata/Rooms.h"
#include "ui/EditWindow.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace hotel {

class DataGrid;
class NumberBox;
class RadioGroup;

// "客房信息 - 新增" / "客房信息 - 修改": one room. Modes (EditMode): 0 new from the register (with
// "连续新增"), 1 change a room (with DBNavigator1 over the register's list when one is given),
// 3 new from the room picker, 4 new from the member picker.
class TfrmKFinfoEdit : public EditWindow {
    Q_OBJECT
public:
    // registerGrid: the register's list, for mode 1's navigator; may be null.
    TfrmKFinfoEdit(TdmData &dm, int mode, QWidget *parent = nullptr, DataGrid *registerGrid = nullptr);

    // Opens the editor modally (placed on its parent, except for the member picker's mode 4) and
    // returns whether a room was saved. Mode 1 edits the room with the key id. savedRoomCode
    // receives the number of the last room saved (the picker moves to it).
    static bool run(TdmData &dm, QWidget *parent, int mode, qint64 id = 0, QString *savedRoomCode = nullptr);

    // Mode 1: loads the room with this key; false (after saying so) when it no longer exists.
    bool loadRoom(qint64 id);

    bool savedAny() const { return m_savedAny; }
    const QString &lastSavedCode() const { return m_lastSavedCode; }

signals:
    // A room was stored (the window may stay open for the next one).
    void roomSaved(qint64 id, const QString &roomCode);

protected:
    void saveRecord() override;

private:
    void buildForm();
    void clearFields();
    void showRoom(const Room &room);
    Room roomFromFields() const;
    void typeChosen();
    void floorChosen();

    DataGrid *m_registerGrid;
    RoomOrigin m_origin;
    bool m_loading = false;
    bool m_savedAny = false;
    QString m_lastSavedCode;

    QLineEdit *m_code = nullptr;
    QComboBox *m_typeName = nullptr;
    QLineEdit *m_typeCode = nullptr;
    QComboBox *m_floorName = nullptr;
    QLineEdit *m_floorCode = nullptr;
    NumberBox *m_guests = nullptr;
    NumberBox *m_beds = nullptr;
    RadioGroup *m_status = nullptr;
    QPlainTextEdit *m_description = nullptr;
    QPlainTextEdit *m_remark = nullptr;
    QCheckBox *m_shareable = nullptr;
    QCheckBox *m_continuous = nullptr;
    QWidget *m_navigator = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace hotel
