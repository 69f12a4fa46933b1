#pragma once

#include "frontdesk/RoomPicker.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace hotel {

class TdmData;
class DataGrid;

// "房间选择": picks a room for a reservation (vacant rooms) or a check-in (vacant or reserved rooms).
class TdlgRoomXz : public QDialog {
    Q_OBJECT
public:
    // The room editor behind "新增房间"; true when a room was saved. Empty: the button is disabled.
    using NewRoom = std::function<bool(TdmData &, QWidget *parent)>;

    TdlgRoomXz(TdmData &dm, RoomPickerKind kind, const QString &roomText, NewRoom newRoom = {}, QWidget *parent = nullptr);

    // After exec(): whether OK was given on a row, that row, and the room number to hand back
    // (the chosen one, or the text the picker was given).
    bool hasPick() const { return m_hasPick; }
    const PickedRoom &picked() const { return m_picked; }
    QString resultRoom() const { return m_hasPick ? m_picked.room : m_givenText; }

    // Opens the picker modally; true with the chosen room in *room when OK was given on a row.
    static bool pick(TdmData &dm, QWidget *parent, RoomPickerKind kind, const QString &roomText, NewRoom newRoom, PickedRoom *room);

    // Reruns the list with the current conditions.
    void requery();

private:
    void choose();
    void addRoom();

    TdmData &m_dm;
    RoomPickerKind m_kind;
    QString m_givenText;
    NewRoom m_newRoom;
    QComboBox *m_type;
    QLineEdit *m_search;
    QButtonGroup *m_status;
    DataGrid *m_grid;
    QPushButton *m_addRoom;
    PickedRoom m_picked;
    bool m_hasPick = false;
};

} // namespace hotel
