# The version of each program, kept here and nowhere else. The top CMakeLists.txt
# reads this file before project(); PanelBuild.cmake turns each into the version.h of
# its program (targets VorlaVersion, PelmarVersion, DorvinVersion).
set(PANEL_VORLA_VERSION 4.5.9.1)
set(PANEL_PELMAR_VERSION 4.1.5.8)
set(PANEL_DORVIN_VERSION 4.1.6.90)
