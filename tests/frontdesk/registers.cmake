# Window tests of the reservation window, the registers and their pickers.
find_package(Qt6 REQUIRED COMPONENTS Test)
target_sources(test_frontdesk PRIVATE RegisterWindowsTest.cpp)
target_link_libraries(test_frontdesk PRIVATE Qt6::Test)
set_source_files_properties(RegisterWindowsTest.cpp PROPERTIES
  COMPILE_DEFINITIONS "HOTEL_REGISTERS_QR_DIR=\"${CMAKE_SOURCE_DIR}/resources/Qr\"")
