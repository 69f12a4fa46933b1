# The room status board, the status dialog, check-in and the room picker.
target_sources(hotel_frontdesk PRIVATE
  BoardIcons.cpp BoardIcons.h
  DeskWidgets.cpp DeskWidgets.h
  ufrmRoomStatus.cpp ufrmRoomStatus.h
  uDlgRoomStatus.cpp uDlgRoomStatus.h
  ufrmRoomRuZhuEdit.cpp ufrmRoomRuZhuEdit.h
  udlgRoomXz.cpp udlgRoomXz.h
)
target_link_libraries(hotel_frontdesk PUBLIC hotel_ui)
