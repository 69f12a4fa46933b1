# Window tests of the board, the status dialog, check-in and the room picker.
target_sources(test_frontdesk PRIVATE
  WindowDriver.h
  BoardWindowTest.cpp
  CheckInWindowTest.cpp
)
target_link_libraries(test_frontdesk PRIVATE hotel_ui Qt6::Test)
