# The tests' own copy of Vorla's pages: qml.qrc with a home page that keeps a record
# of the calls of its functions ("calls": {name, args} in order, while
# "recordingCalls" holds), which the tests read through the fixture
# (tools/vorlafixture). The program's home page records nothing. Each test that
# embeds hmi/qml/qml.qrc gets this copy instead (panel_add_test).

# The recorded functions, "name=arguments" (the arguments as the record lists them).
set(_recorded_home_functions
  hideAllScreens= resetActiveScreen= showHomeScreen= showErrorMessageDialog=message
  showMessageBoxScreen=message showMessageDialogBoxScreen= showAskDeleteProgramScreen=
  showsaveProgramScreen= showOpenDirectoryScreen= showSaveTestRunScreen= hideSaveTestRunScreen=
  showOpenTestRunScreen= hideOpenTestRunScreen= showServiceMaintainenceScreen=
  startServiceDiagnose= cancelServiceDiagnose= showAlarmScreen= showLogonScreen=
  "showAskAllDialogScreen=title, text, message" showUsbTelegramMonitoringScreen=
  hideVirtualKeyboard= closeVirtualKeyboard= hideNumericKeyPad=
  "showNumericKeyPadWithLimits=value, minValue, maxValue, precision"
  hideTaskStatusScreen= showTaskStatusScreen=strMessage startBusyIndicator= stopBusyIndicator=
  startRemoteControl= showNetworkOptionsScreen= showBluetoothOptionsScreen= showFileTransferScreen=
  showServiceParamScreen= showHelpViewerScreen= showInfoScreen= showProgramInfoScreen=
  showMachineConfigScreen= showOptionsScreen= showProtocolScreen= showMaintenanceScreen=
  showInputOutputScreen= showPlcVariableEditorScreen= showSetupUnitsRow2Er2MHelpScreen=
  showCalibrationScreen= showServoMotorsScreen= showSignalChartScreen= showMainMenu=
  showServiceUserScreen= showScreenLockLogonScreen=
  "getBitRangeData=value, bitNumber, bitRange, caller"
  hideSetupScreens= showSetupUnitsRow1= showSetupUnitsRow2= showSetupUnitsRow2ER2MScreen=
  showSetupWorkPieceScreen= showSetupGlueAggregatsScreen=)

function(_panel_recording_home_page)
  set(qml_dir ${PANEL_SOURCE_ROOT}/hmi/qml)
  set(out_dir ${CMAKE_BINARY_DIR}/testing/qml)
  set(home ${qml_dir}/Forms/Pages/Home/Home.qml)
  set_property(DIRECTORY ${PANEL_SOURCE_ROOT} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${home} ${qml_dir}/qml.qrc)

  file(READ ${home} text)
  set(state "    objectName: \"homeRoot\"\n"
            "    // The calls of the page's functions, {name, args} in order (tests only).\n"
            "    property var calls: []\n"
            "    property bool recordingCalls: true\n"
            "    function record(name, args) {\n"
            "        if (recordingCalls)\n"
            "            calls.push({ \"name\": name, \"args\": args })\n"
            "    }\n")
  string(REPLACE ";" "" state "${state}")
  _panel_home_replace(text "    objectName: \"homeRoot\"\n" "${state}")
  foreach(entry IN LISTS _recorded_home_functions)
    string(FIND "${entry}" "=" eq)
    string(SUBSTRING "${entry}" 0 ${eq} name)
    math(EXPR from "${eq} + 1")
    string(SUBSTRING "${entry}" ${from} -1 args)
    string(REGEX MATCH "\n    function ${name}\\([^)]*\\) {\n" head "${text}")
    if(NOT head)
      message(FATAL_ERROR "The home page has no function ${name}: update cmake/RecordingHomePage.cmake")
    endif()
    _panel_home_replace(text "${head}" "${head}        homeRoot.record(\"${name}\", [${args}])\n")
  endforeach()
  # A manual link of the alarm page, and the viewer's jump to the alarm's code.
  _panel_home_replace(text "        function onManualLinkRequested(link) {\n"
    "        function onManualLinkRequested(link) {\n            homeRoot.record(\"manualLinkRequested\", [link])\n")
  _panel_home_replace(text "                viewer.gotoAlarmCodeInPdf(link)\n"
    "                homeRoot.record(\"gotoAlarmCodeInPdf\", [link])\n                viewer.gotoAlarmCodeInPdf(link)\n")
  _panel_write_if_changed(${out_dir}/RecordingHome.qml "${text}")

  file(READ ${qml_dir}/qml.qrc qrc)
  string(REGEX REPLACE "<file alias=\"([^\"]*)\">([^<]*)</file>" "<file alias=\"\\1\">${qml_dir}/\\2</file>" qrc "${qrc}")
  string(REGEX REPLACE "<file>([^<]*)</file>" "<file alias=\"\\1\">${qml_dir}/\\1</file>" qrc "${qrc}")
  _panel_home_replace(qrc ">${qml_dir}/Forms/Pages/Home/Home.qml<" ">${out_dir}/RecordingHome.qml<")
  _panel_write_if_changed(${out_dir}/qml.qrc "${qrc}")
  set(VORLA_TEST_QML_QRC ${out_dir}/qml.qrc PARENT_SCOPE)
endfunction()

# Replaces the one occurrence of from in the variable; fails when there is none.
function(_panel_home_replace var from to)
  string(FIND "${${var}}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The home page has no \"${from}\": update cmake/RecordingHomePage.cmake")
  endif()
  string(REPLACE "${from}" "${to}" result "${${var}}")
  set(${var} "${result}" PARENT_SCOPE)
endfunction()

# Writes the file only when its text changes, so that the tests' resources are not
# rebuilt on every configure.
function(_panel_write_if_changed path content)
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${path} "${content}")
endfunction()

_panel_recording_home_page()
