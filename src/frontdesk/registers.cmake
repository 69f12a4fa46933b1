# Reservation window, the reservation and stay registers and their pickers.
target_sources(hotel_frontdesk PRIVATE
  RegisterWidgets.cpp RegisterWidgets.h
  ufrmRoomYuDingEdit.cpp ufrmRoomYuDingEdit.h
  ufrmRoomYuDingMan.cpp ufrmRoomYuDingMan.h
  uDlgRoomYuDingXz.cpp uDlgRoomYuDingXz.h
  ufrmRoomRuZhuMan.cpp ufrmRoomRuZhuMan.h
  udlgRoomRuZhuXz.cpp udlgRoomRuZhuXz.h
)
target_link_libraries(hotel_frontdesk PUBLIC hotel_ui)
