<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>RestoreSwap</name>
    <message><source>The last restore of a backup did not complete: the home folder is only partly restored (%1). Start Dorvin and restore the backup again with &quot;RecoverBackup&quot;.</source><translation>The last restore of a backup did not complete: the home folder is only partly restored (%1). Start Dorvin and restore the backup again with &quot;RecoverBackup&quot;.</translation></message>
</context>
<context>
    <name>CL_Home::Util</name>
    <message><source>WzDBAnzeigeLimit</source><translation>Limit</translation></message>
    <message><source>tpgStandard</source><translation>Default</translation></message>
    <message><source>Error</source><translation>Error</translation></message>
    <message><source>BefehlNichtErlaubt</source><translation>Command not allowed</translation></message>
    <message><source>ChangeHightOrGlueAggregat</source><translation>Change the workpiece height or the glue unit</translation></message>
    <message><source>ChangeHightOrSpeedOrGlueAggregat</source><translation>Change the workpiece height, the feed speed or the glue unit</translation></message>
    <message><source>Deactivated</source><translation>Deactivated</translation></message>
    <message><source>Die Datei &lt;%1&gt; ist nicht vorhanden</source><translation>The file &lt;%1&gt; does not exist</translation></message>
    <message><source>Leimbecken</source><translation>Glue pot</translation></message>
    <message><source>LeimbeckenStandard</source><translation>Standard glue pot</translation></message>
    <message><source>LeimbeckenVorschmelzer</source><translation>Premelter</translation></message>
    <message><source>ProcessingTavrinNotPossible</source><translation>Processing with the hot-air unit is not possible</translation></message>
    <message><source>ProgrammName</source><translation>Program</translation></message>
    <message><source>Tavrin</source><translation>Tavrin</translation></message>
    <message><source>Zugriff auf die Datei &lt;%1&gt; fehlgeschlagen</source><translation>Zugriff auf die Datei &lt;%1&gt; fehlgeschlagen</translation></message>
    <message><source>cmdRemove</source><translation>Remove</translation></message>
</context>
<context>
    <name>Alarms</name>
    <message><source>Acknowledge All</source><translation>Acknowledge All</translation></message>
    <message><source>Alarm history</source><translation>Alarm history</translation></message>
    <message><source>Cancel diagnosis</source><translation>Cancel diagnosis</translation></message>
    <message><source>Current alarms</source><translation>Current alarms</translation></message>
    <message><source>Exit</source><translation>Exit</translation></message>
    <message><source>Group</source><translation>Group</translation></message>
    <message><source>History</source><translation>History</translation></message>
    <message><source>ID</source><translation>ID</translation></message>
    <message><source>Manual</source><translation>Manual</translation></message>
    <message><source>Start diagnosis</source><translation>Start diagnosis</translation></message>
    <message><source>Text</source><translation>Text</translation></message>
    <message><source>Time</source><translation>Time</translation></message>
</context>
<context>
    <name>CBluetoothOptionsScreen</name>
    <message><source>BlueToothDongleNotDetected</source><translation>Bluetooth dongle not detected</translation></message>
    <message><source>Connected</source><translation>Connected</translation></message>
    <message><source>ConnectedEncrypted</source><translation>Connected and encrypted</translation></message>
    <message><source>Connecting</source><translation>Connecting</translation></message>
    <message><source>FindingAttributes</source><translation>Finding attributes</translation></message>
    <message><source>FindingServices</source><translation>Finding services</translation></message>
    <message><source>InsertDongleAndRestartMachine</source><translation>Insert the dongle and restart the machine</translation></message>
    <message><source>ListeningMeasurements</source><translation>Listening for measurements</translation></message>
    <message><source>Messschieber nicht mit Maschine gekoppelt</source><translation>Caliper not paired with the machine</translation></message>
    <message><source>Messschieber oder Bluetooth Option inaktiv</source><translation>Caliper or Bluetooth option inactive</translation></message>
    <message><source>Messschieber ueberpruefen/Bluetooth Option zuruecksetzten</source><translation>Check the caliper / reset the Bluetooth option</translation></message>
    <message><source>Verbindung getrennt</source><translation>Disconnected</translation></message>
    <message><source>Verbindung zu Messschieber verloren</source><translation>Connection to the caliper lost</translation></message>
</context>
<context>
    <name>BluetoothOptions</name>
    <message><source>Error</source><translation>Error</translation></message>
    <message><source>Geraete entkoppeln</source><translation>Unpair devices</translation></message>
    <message><source>Gespeicherte Geräte</source><translation>Saved devices</translation></message>
    <message><source>Home</source><translation>Home</translation></message>
    <message><source>Messschieber</source><translation>Caliper</translation></message>
    <message><source>Nach Geraeten suchen</source><translation>Search for devices</translation></message>
    <message><source>Status</source><translation>Status</translation></message>
    <message><source>Suche stoppen</source><translation>Stop search</translation></message>
    <message><source>Verbindung trennen</source><translation>Disconnect</translation></message>
    <message><source>Verbindung wiederherstellen</source><translation>Reconnect</translation></message>
    <message><source>Verfügbare Geräte</source><translation>Available devices</translation></message>
    <message><source>Zuletzt gemessene Werte</source><translation>Last measured values</translation></message>
</context>
<context>
    <name>Parameters::MachineParameterParser</name>
    <message><source>Erstellen der Datei &lt;%1&gt; fehlgeschlagen</source><translation>Creating the file &lt;%1&gt; failed</translation></message>
</context>
<context>
    <name>ParameterUtil::CParameterCompare</name>
    <message><source>DirNotFound</source><translation>Directory not found</translation></message>
    <message><source>Directory %1 does not contain parameter files</source><translation>Directory %1 does not contain parameter files</translation></message>
    <message><source>FileNotFound</source><translation>File not found</translation></message>
    <message><source>InsufficientParameterFile</source><translation>Insufficient parameter file</translation></message>
</context>
<context>
    <name>CMultiUserPermissions</name>
    <message><source>Status</source><translation>Status</translation></message>
    <message><source>Speichern</source><translation>Saved</translation></message>
    <message><source>Password requirements</source><translation>Password requirements</translation></message>
    <message><source>Save</source><translation>Save</translation></message>
    <message><source>Zurück</source><translation>Back</translation></message>
    <message><source>Home</source><translation>Home</translation></message>
    <message><source>LoginRequired</source><translation>Log-on required</translation></message>
    <message><source>O_AntriebKettenfoerd_EIN</source><translation>Chain feeder drive on</translation></message>
    <message><source>RetractPermissions</source><translation>Withdraw permissions</translation></message>
    <message><source>ConfirmMaintenance</source><translation>Confirm maintenance</translation></message>
    <message><source>OverwritePrograms</source><translation>Overwrite programs</translation></message>
    <message><source>Save as a new program</source><translation>Save as a new program</translation></message>
    <message><source>Start Simulation</source><translation>Start simulation</translation></message>
</context>
<context>
    <name>CUserManagement</name>
    <message><source>InvalidPassword</source><translation>Invalid user name or password</translation></message>
    <message><source>Anmelden</source><translation>Log on</translation></message>
    <message><source>msgRemoveUser</source><translation>Do you really want to remove the user?</translation></message>
    <message><source>Error</source><translation>Error</translation></message>
    <message><source>UserExists</source><translation>A user of this name exists already</translation></message>
    <message><source>Error in adding user. %1</source><translation>Error in adding user. %1</translation></message>
    <message><source>Cannot delete user su</source><translation>Cannot delete user su</translation></message>
    <message><source>Cannot delete actual user</source><translation>Cannot delete the user who is logged on</translation></message>
    <message><source>Permission denied</source><translation>Permission denied</translation></message>
    <message><source>Error in deleting user. %1</source><translation>Error in deleting user. %1</translation></message>
    <message><source>Database is not valid.</source><translation>Database is not valid.</translation></message>
    <message><source>Cannot change group of user su</source><translation>Cannot change group of user su</translation></message>
    <message><source>Error in updating group. %1</source><translation>Error in updating group. %1</translation></message>
    <message><source>UnknownUser</source><translation>Unknown user</translation></message>
    <message><source>Error in updating password. %1</source><translation>Error in updating password. %1</translation></message>
    <message><source>SuperUser</source><translation>Super user</translation></message>
    <message><source>Technician</source><translation>Technician</translation></message>
    <message><source>Renter</source><translation>Renter</translation></message>
    <message><source>User</source><translation>User</translation></message>
    <message><source>AdvancedUser</source><translation>Advanced user</translation></message>
    <message><source>NoFullName</source><translation>Please enter the full name</translation></message>
    <message><source>Bitte Benutzergruppe auswählen!</source><translation>Please choose a user group!</translation></message>
    <message><source>PasswordsNotEqual</source><translation>The passwords are not equal</translation></message>
    <message><source>InvalidPasswordLength</source><translation>The password must not be empty</translation></message>
    <message><source>Benutzername</source><translation>User name</translation></message>
    <message><source>Password</source><translation>Password</translation></message>
    <message><source>Log Off</source><translation>Log off</translation></message>
    <message><source>Cancel</source><translation>Cancel</translation></message>
    <message><source>OK</source><translation>OK</translation></message>
    <message><source>Change User</source><translation>Change user</translation></message>
    <message><source>Add user</source><translation>Add user</translation></message>
    <message><source>Name</source><translation>Name</translation></message>
    <message><source>Full name</source><translation>Full name</translation></message>
    <message><source>User Group</source><translation>User group</translation></message>
    <message><source>Change Password</source><translation>Change password</translation></message>
    <message><source>Repeat Password</source><translation>Repeat password</translation></message>
    <message><source>User management</source><translation>User management</translation></message>
    <message><source>Password requirements</source><translation>Password requirements</translation></message>
    <message><source>Home</source><translation>Home</translation></message>
    <message><source>cmdAdd</source><translation>Add</translation></message>
    <message><source>cmdChange</source><translation>Change</translation></message>
    <message><source>cmdRemove</source><translation>Remove</translation></message>
</context>
<context>
    <name>COpenDirectoryScreen</name>
    <message><source>DirNotFound</source><translation>Directory not found</translation></message>
</context>
<context>
    <name>HelpViewer</name>
    <message><source>Open</source><translation>Open</translation></message>
    <message><source>Search</source><translation>Search</translation></message>
    <message><source>Find</source><translation>Find</translation></message>
    <message><source>Not found</source><translation>Not found</translation></message>
    <message><source>Close</source><translation>Close</translation></message>
</context>
<context>
    <name>ServiceParameter</name>
    <message><source>Reload</source><translation>Reload</translation></message>
    <message><source>Factory settings</source><translation>Factory settings</translation></message>
    <message><source>Speichern</source><translation>Save</translation></message>
    <message><source>Parameters</source><translation>Parameters</translation></message>
    <message><source>ID</source><translation>ID</translation></message>
    <message><source>File</source><translation>File</translation></message>
    <message><source>Value</source><translation>Value</translation></message>
    <message><source>State</source><translation>State</translation></message>
    <message><source>FileDescription</source><translation>Description</translation></message>
    <message><source>Log PLC</source><translation>Log PLC</translation></message>
    <message><source>CreationOfFile: %1</source><translation>Create file: %1</translation></message>
    <message><source>compare parameter</source><translation>compare parameter</translation></message>
    <message><source>Info</source><translation>Info</translation></message>
    <message><source>Save</source><translation>Save</translation></message>
    <message><source>Apply</source><translation>Apply</translation></message>
    <message><source>Compare</source><translation>Compare</translation></message>
    <message><source>Werk</source><translation>Factory</translation></message>
    <message><source>Install</source><translation>Install</translation></message>
    <message><source>AxisController</source><translation>Axis controller</translation></message>
</context>
<context>
    <name>MainMenu</name>
    <message><source>Options</source><translation>Options</translation></message>
    <message><source>Protocol</source><translation>Protocol</translation></message>
    <message><source>Maintenance</source><translation>Maintenance</translation></message>
    <message><source>Help</source><translation>Help</translation></message>
    <message><source>Alarms</source><translation>Alarms</translation></message>
    <message><source>I/O monitor</source><translation>I/O monitor</translation></message>
    <message><source>Machine configuration</source><translation>Machine configuration</translation></message>
    <message><source>Calibration</source><translation>Calibration</translation></message>
    <message><source>Servo axes</source><translation>Servo axes</translation></message>
    <message><source>Test run</source><translation>Test run</translation></message>
    <message><source>Signal chart</source><translation>Signal chart</translation></message>
    <message><source>PLC variables</source><translation>PLC variables</translation></message>
    <message><source>Network</source><translation>Network</translation></message>
    <message><source>Bluetooth caliper</source><translation>Bluetooth caliper</translation></message>
    <message><source>File transfer</source><translation>File transfer</translation></message>
    <message><source>Users</source><translation>Users</translation></message>
    <message><source>Super user</source><translation>Super user</translation></message>
    <message><source>Technician</source><translation>Technician</translation></message>
    <message><source>Advanced user</source><translation>Advanced user</translation></message>
    <message><source>User</source><translation>User</translation></message>
    <message><source>Renter</source><translation>Renter</translation></message>
    <message><source>Not logged on</source><translation>Not logged on</translation></message>
    <message><source>Main menu</source><translation>Main menu</translation></message>
    <message><source>Log off</source><translation>Log off</translation></message>
    <message><source>Log on</source><translation>Log on</translation></message>
</context>
<context>
    <name>MachineArea</name>
    <message><source>Setup mode: touch a station to set it up</source><translation>Setup mode: touch a station to set it up</translation></message>
</context>
<context>
    <name>HomeSoftKeys</name>
    <message><source>Setup</source><translation>Setup</translation></message>
    <message><source>Programs</source><translation>Programs</translation></message>
    <message><source>Info</source><translation>Info</translation></message>
    <message><source>Alarms</source><translation>Alarms</translation></message>
</context>
<context>
    <name>Home</name>
    <message><source>Setup</source><translation>Setup</translation></message>
    <message><source>Programs</source><translation>Programs</translation></message>
    <message><source>Info</source><translation>Info</translation></message>
    <message><source>Alarms</source><translation>Alarms</translation></message>
    <message><source>Cancel</source><translation>Cancel</translation></message>
    <message><source>Error</source><translation>Error</translation></message>
    <message><source>OK</source><translation>OK</translation></message>
    <message><source>Setup</source><translation>Setup</translation></message>
    <message><source>Programs</source><translation>Programs</translation></message>
    <message><source>Info</source><translation>Info</translation></message>
    <message><source>Alarms</source><translation>Alarms</translation></message>
    <message><source>Setup mode: touch a station to set it up</source><translation>Setup mode: touch a station to set it up</translation></message>
</context>
<context>
    <name>MessageBox</name>
    <message><source>OK</source><translation>OK</translation></message>
</context>
<context>
    <name>OpenDirectory</name>
    <message><source>Select Directory</source><translation>Select Directory</translation></message>
    <message><source>Up</source><translation>Up</translation></message>
    <message><source>Open</source><translation>Open</translation></message>
    <message><source>OK</source><translation>OK</translation></message>
    <message><source>Cancel</source><translation>Cancel</translation></message>
</context>
<context>
    <name>OpenFile</name>
    <message><source>Open</source><translation>Open</translation></message>
    <message><source>Up</source><translation>Up</translation></message>
    <message><source>Open folder</source><translation>Open folder</translation></message>
    <message><source>OK</source><translation>OK</translation></message>
    <message><source>Cancel</source><translation>Cancel</translation></message>
</context>
<context>
    <name>CHomeScreen</name>
    <message><source>CartridgeTest_IsActive</source><translation>The cartridge test is running</translation></message>
    <message><source>AboutDlgHeader</source><translation>Information</translation></message>
    <message><source>Achtung</source><translation>Attention</translation></message>
    <message><source>CartridgeExtensiveTest_NegativeResult</source><translation>extensive cartridge test failed</translation></message>
    <message><source>CartridgeRapidTest_NegativeResult</source><translation>rapid cartridge test failed</translation></message>
    <message><source>CartridgeTest_Canceled</source><translation>cartridge test cancelled</translation></message>
    <message><source>CartridgeTest_PositiveResult</source><translation>cartridge test passed</translation></message>
    <message><source>CheckLengthOfGluStrip</source><translation>Check the length of the glue strip</translation></message>
    <message><source>FurtherInformationSeeInstructionManuel</source><translation>For further information see the instruction manual</translation></message>
    <message><source>PremelterUsableWhenTavrinCooled</source><translation>The premelter can be used once the hot-air unit has cooled down</translation></message>
    <message><source>Restart Machine</source><translation>Restart Machine</translation></message>
    <message><source>Sonderauftrag</source><translation>Special order</translation></message>
    <message><source>startAggregatWarmUpProcess</source><translation>Start the warm-up cycles of the aggregates</translation></message>
    <message><source>Taegliche Wartung durchfuehren</source><translation>Carry out the daily maintenance</translation></message>
    <message><source>Tavrin</source><translation>Hot-air unit</translation></message>
    <message><source>tpgStandard</source><translation>Standard</translation></message>
    <message><source>Zugriff auf die Datei &lt;%1&gt; fehlgeschlagen</source><translation>Access to the file &lt;%1&gt; failed</translation></message>
    <message><source>BefehlNichtErlaubt</source><translation>Command not allowed</translation></message>
    <message><source>KeineFreieProgrammNummer</source><translation>No free program number</translation></message>
</context>
<context>
    <name>Programs</name>
    <message><source>Loeschen</source><translation>Delete</translation></message>
    <message><source>Speichern</source><translation>Save</translation></message>
</context>
<context>
    <name>AskDeleteProgram</name>
    <message><source>ProgrammLoeschen</source><translation>Delete program</translation></message>
    <message><source>ProgrammNr</source><translation>Program no.</translation></message>
    <message><source>Loeschen</source><translation>Delete</translation></message>
    <message><source>Abbrechen</source><translation>Cancel</translation></message>
</context>
<context>
    <name>MData::MultiData</name>
    <message><source>Abbrechen</source><translation>cancelled</translation></message>
    <message><source>BestaetigungDurchBediener</source><translation>confirmation by the operator</translation></message>
    <message><source>Deactivated</source><translation>Deactivated</translation></message>
    <message><source>Error</source><translation>Error</translation></message>
    <message><source>O_VS_VorschubzylinderVor</source><translation>Premelter feed cylinder forward</translation></message>
    <message><source>ServiceWartung</source><translation>Service</translation></message>
    <message><source>Spuelen</source><translation>Flushing</translation></message>
    <message><source>SpuelenFertig</source><translation>flushing finished</translation></message>
    <message><source>Spuelposition</source><translation>flush position</translation></message>
    <message><source>VS_Vorschubzylinder</source><translation>feed cylinder</translation></message>
    <message><source>VS_WartenBisLeimAbgetropft</source><translation>waiting until the glue has dripped off</translation></message>
    <message><source>VS_WartenBisLeimbeckenBereit</source><translation>waiting until the glue pot is ready</translation></message>
    <message><source>VS_WartenBisLeimbeckenLeer</source><translation>waiting until the glue pot is empty</translation></message>
    <message><source>VS_WartenBisVorschmelzerBereit</source><translation>waiting until the premelter is ready</translation></message>
    <message><source>Vor</source><translation>forward</translation></message>
    <message><source>Vorschmelzer</source><translation>Premelter</translation></message>
    <message><source>VorschmelzerLeimbeckenNichtAngeschl</source><translation>premelter: glue pot not connected</translation></message>
    <message><source>Zugriff auf die Datei &lt;%1&gt; fehlgeschlagen</source><translation>Zugriff auf die Datei &lt;%1&gt; fehlgeschlagen</translation></message>
    <message><source>Zurueck</source><translation>back</translation></message>
</context>
<context>
    <name>Hardware::AxisControler</name>
    <message><source>AxisController</source><translation>Axis controller</translation></message>
</context>
<context>
    <name>Hardware::GenerelComponent</name>
    <message><source>Corner rounding</source><translation>Corner rounding</translation></message>
    <message><source>Modul</source><translation>Modul</translation></message>
    <message><source>Oben</source><translation>Top</translation></message>
    <message><source>Servo Motors</source><translation>Servo Motors</translation></message>
    <message><source>ThermoElement</source><translation>Thermocouple</translation></message>
    <message><source>Unten</source><translation>Bottom</translation></message>
    <message><source>ValveTerminal</source><translation>Valve terminal</translation></message>
</context>
<context>
    <name>Hardware::IOModule</name>
    <message><source>AnalogModule</source><translation>Analog module</translation></message>
    <message><source>AnalogOutput</source><translation>Analog output</translation></message>
    <message><source>Modul</source><translation>Modul</translation></message>
</context>
<context>
    <name>Hardware::InverterComponent</name>
    <message><source>Anpresseinheit</source><translation>Pressure unit</translation></message>
    <message><source>Chain feeder</source><translation>Chain feeder</translation></message>
    <message><source>Corner rounding</source><translation>Corner rounding</translation></message>
    <message><source>Fuegeaggregat</source><translation>Jointing unit</translation></message>
    <message><source>Inverter</source><translation>Inverter</translation></message>
    <message><source>Mulitfunctionaggregate</source><translation>Multifunction unit</translation></message>
    <message><source>Nutfraesen</source><translation>Grooving unit</translation></message>
</context>
<context>
    <name>Hardware::StepperMotorControlerCAN</name>
    <message><source>StepperController</source><translation>Stepper motor controller</translation></message>
</context>
<context>
    <name>InfoDialog</name>
    <message><source>Info</source><translation>Info</translation></message>
    <message><source>Special version</source><translation>Special version</translation></message>
</context>
<context>
    <name>VersionInfoModel</name>
    <message><source>MachineType</source><translation>Machine type</translation></message>
    <message><source>MaschinenNr</source><translation>Machine number</translation></message>
    <message><source>ProgrammInfo</source><translation>Program</translation></message>
</context>
<context>
    <name>InputOutTranslations</name>
    <message><source> on</source><translation> on</translation></message>
    <message><source>AUS</source><translation>off</translation></message>
    <message><source>Ab</source><translation>down</translation></message>
    <message><source>AdditionalWayPointCornerRounding</source><translation>Corner rounding: additional waypoint</translation></message>
    <message><source>Aggregat</source><translation>unit</translation></message>
    <message><source>AggregateLubricant</source><translation>Unit lubricant</translation></message>
    <message><source>Alarm</source><translation>alarm</translation></message>
    <message><source>AnalogModule</source><translation>Analog module</translation></message>
    <message><source>AnalogOutput</source><translation>Analog output</translation></message>
    <message><source>Anpresseinheit</source><translation>Pressure unit</translation></message>
    <message><source>Anpressonheit</source><translation>Pressure unit</translation></message>
    <message><source>Antastung</source><translation>feeler</translation></message>
    <message><source>Anti-static</source><translation>Antistatic</translation></message>
    <message><source>Antistatik</source><translation>Antistatic</translation></message>
    <message><source>Arbeitsluft</source><translation>working air</translation></message>
    <message><source>Arbeitsstellung</source><translation>working position</translation></message>
    <message><source>Auf</source><translation>up</translation></message>
    <message><source>Aufsetzen</source><translation>touch down</translation></message>
    <message><source>Ausruecken</source><translation>disengage</translation></message>
    <message><source>AutmaticEdgeFeedingClamping234</source><translation>Automatic edge feed: clamping 2, 3, 4</translation></message>
    <message><source>AutmaticEdgeFeedingClockWise</source><translation>Automatic edge feed: clockwise</translation></message>
    <message><source>AutmaticEdgeFeedingCounterClockWise</source><translation>Automatic edge feed: counter-clockwise</translation></message>
    <message><source>AutmaticEdgeFeedingEngineSelection34</source><translation>Automatic edge feed: motor selection 3, 4</translation></message>
    <message><source>AutmaticEdgeFeedingEngineSelection56</source><translation>Automatic edge feed: motor selection 5, 6</translation></message>
    <message><source>AutomaticEdgeMagazine</source><translation>Automatic edge magazine</translation></message>
    <message><source>Available</source><translation>available</translation></message>
    <message><source>Axiallüfter</source><translation>Axial fan</translation></message>
    <message><source>Axis</source><translation>Axis</translation></message>
    <message><source>AxisController</source><translation>Axis controller</translation></message>
    <message><source>Back</source><translation>back</translation></message>
    <message><source>Beschleunigen</source><translation>accelerate</translation></message>
    <message><source>Blasduese</source><translation>blast nozzle</translation></message>
    <message><source>BlueMultifunctionalBtn</source><translation>Blue multi-function button</translation></message>
    <message><source>Bypass</source><translation>bypass</translation></message>
    <message><source>Central lubrication</source><translation>Central lubrication</translation></message>
    <message><source>Chain feeder</source><translation>Chain feeder</translation></message>
    <message><source>Check</source><translation>check</translation></message>
    <message><source>CheckHeatingCartridge</source><translation>Check heating cartridge</translation></message>
    <message><source>ClampingCylinderBelt</source><translation>Belt clamping cylinder</translation></message>
    <message><source>Cleaning fluid</source><translation>Cleaning fluid</translation></message>
    <message><source>CoiledMaterial</source><translation>coil</translation></message>
    <message><source>CombMillingAndRadiusScraperPreLiftCompButtomOn</source><translation>Combination cutter and radius scraper: pre-lift compensation bottom on</translation></message>
    <message><source>CombMillingAndRadiusScraperPreLiftCompTopOn</source><translation>Combination cutter and radius scraper: pre-lift compensation top on</translation></message>
    <message><source>Combination cutter blast nozzle or antistatic</source><translation>Combination cutter blast nozzle or antistatic</translation></message>
    <message><source>CombinationCutter</source><translation>combination cutter</translation></message>
    <message><source>ControlTerminalRemote</source><translation>Remote control terminal</translation></message>
    <message><source>Corner rounding</source><translation>corner rounding</translation></message>
    <message><source>CornerRoundingBlastingNozzle</source><translation>corner rounding blast nozzle</translation></message>
    <message><source>Disengage glue pot</source><translation>Disengage glue pot</translation></message>
    <message><source>Disengage radius scraper bottom</source><translation>Disengage radius scraper bottom</translation></message>
    <message><source>Disengage radius scraper top</source><translation>Disengage radius scraper top</translation></message>
    <message><source>Disengage the bottom combination cutter</source><translation>Disengage the bottom combination cutter</translation></message>
    <message><source>Disengage the corner rounding unit</source><translation>Disengage the corner rounding unit</translation></message>
    <message><source>Disengage the top combination cutter</source><translation>Disengage the top combination cutter</translation></message>
    <message><source>DisengagedPreMillingBottom</source><translation>Pre-milling bottom disengaged</translation></message>
    <message><source>DisengagedPreMillingTop</source><translation>Pre-milling top disengaged</translation></message>
    <message><source>DosingRodCorotational</source><translation>dosing rod co-rotating</translation></message>
    <message><source>Down-cut pre-milling</source><translation>Down-cut pre-milling</translation></message>
    <message><source>DriversStartBtnGreen</source><translation>Green start button</translation></message>
    <message><source>DriversStopBtnRed</source><translation>Red stop button</translation></message>
    <message><source>Druck</source><translation>pressure</translation></message>
    <message><source>Druckbalken</source><translation>pressure beam</translation></message>
    <message><source>Duese</source><translation>nozzle</translation></message>
    <message><source>Durchflusssensor</source><translation>flow sensor</translation></message>
    <message><source>EIN</source><translation>on</translation></message>
    <message><source>Eckenrunden</source><translation>Corner rounding</translation></message>
    <message><source>EdgeAtFeedDetected</source><translation>Edge detected at the feed</translation></message>
    <message><source>EdgeAtsScissorDetected</source><translation>Edge detected at the shears</translation></message>
    <message><source>EdgeFeeding</source><translation>Edge feed</translation></message>
    <message><source>Einruecken</source><translation>engage</translation></message>
    <message><source>Empty</source><translation>empty</translation></message>
    <message><source>End trim</source><translation>End trim</translation></message>
    <message><source>End trim front DOWN</source><translation>End trim front DOWN</translation></message>
    <message><source>End trim front UP</source><translation>End trim front UP</translation></message>
    <message><source>End trim rear DOWN</source><translation>End trim rear DOWN</translation></message>
    <message><source>End trim, combination cutter, corner rounding</source><translation>end trim, combination cutter, corner rounding</translation></message>
    <message><source>EndPosition</source><translation>End position</translation></message>
    <message><source>EndTrimClamping</source><translation>End trim clamping</translation></message>
    <message><source>EndTrimRearDownVent</source><translation>End trim rear down: vent</translation></message>
    <message><source>EndTrimStartCounterPulsBehindTop</source><translation>End trim: start counter pulse rear top</translation></message>
    <message><source>Error</source><translation>error</translation></message>
    <message><source>FUPermissionComibCutterEndTrimmer</source><translation>Inverter enable: combination cutter, end trim</translation></message>
    <message><source>Feeder</source><translation>feeder</translation></message>
    <message><source>FillHoses</source><translation>Fill hoses</translation></message>
    <message><source>Freigabe_Infrarotstrahler</source><translation>infrared heater enable</translation></message>
    <message><source>Front</source><translation>front</translation></message>
    <message><source>Fuegeaggregat</source><translation>Jointing unit</translation></message>
    <message><source>Gleitmittel</source><translation>Lubricant</translation></message>
    <message><source>Glue application roller</source><translation>Glue application roller</translation></message>
    <message><source>Glue heater ON</source><translation>Glue heater ON</translation></message>
    <message><source>Glue pot counter-pressure</source><translation>Glue pot counter-pressure</translation></message>
    <message><source>GlueAggregat</source><translation>Glue unit</translation></message>
    <message><source>GlueAggregateIsPreMelter</source><translation>Glue unit is a premelter</translation></message>
    <message><source>GluePotCoverClosed</source><translation>Glue pot cover closed</translation></message>
    <message><source>Gluepot</source><translation>glue pot</translation></message>
    <message><source>Gluepot clamp</source><translation>Glue pot clamp</translation></message>
    <message><source>Grundstellung</source><translation>home position</translation></message>
    <message><source>Heizpatrone</source><translation>heating cartridge</translation></message>
    <message><source>Hinten</source><translation>rear</translation></message>
    <message><source>Hitzeschutzplatte</source><translation>Heat shield</translation></message>
    <message><source>Hitzeschutzplatte_Hochfahren</source><translation>Heat shield: raise</translation></message>
    <message><source>Horizontal</source><translation>horizontal</translation></message>
    <message><source>HorizontalAchseHinten_Grundstellung</source><translation>Horizontal axis rear: home position</translation></message>
    <message><source>HorizontalAxis</source><translation>horizontal axis</translation></message>
    <message><source>I_0_AnlageStopp</source><translation>Machine stop</translation></message>
    <message><source>I_0_ER_Notstopp</source><translation>Corner rounding: emergency stop</translation></message>
    <message><source>I_0_FU_Stoerung</source><translation>Inverter fault</translation></message>
    <message><source>I_1_AnlageStart</source><translation>Machine start</translation></message>
    <message><source>I_1_Druck_OK</source><translation>Air pressure OK</translation></message>
    <message><source>I_1_ER_TRollOberhUntererEcke</source><translation>Corner rounding: feeler roller above the lower corner</translation></message>
    <message><source>I_1_ER_TRollUnterhWerkst</source><translation>Corner rounding: feeler roller below the workpiece</translation></message>
    <message><source>I_1_ER_TRollVordereObereEcke</source><translation>Corner rounding: feeler roller at the front upper corner</translation></message>
    <message><source>I_1_HeizpatroneDefekt</source><translation>Heating cartridge defective</translation></message>
    <message><source>I_1_KF_EinzugStopp</source><translation>Chain feeder: infeed stop</translation></message>
    <message><source>I_1_KappenHintenOberhalbWkst</source><translation>End trim rear above the workpiece</translation></message>
    <message><source>I_1_KappzylinderHintenOben</source><translation>End trim cylinder rear top</translation></message>
    <message><source>I_1_MotSchOK_1_FU_Stoer</source><translation>Motor protection OK, inverter fault</translation></message>
    <message><source>I_1_SchutztuerOderNOTAUS</source><translation>Safety door or emergency stop</translation></message>
    <message><source>I_1_SensorKantenerkennung</source><translation>Edge detection sensor</translation></message>
    <message><source>I_1_SensorWegmessung</source><translation>Distance measuring sensor</translation></message>
    <message><source>I_1_Sicherheitsrelais_24V_EIN</source><translation>Safety relay 24 V on</translation></message>
    <message><source>I_1_StartBlauerTaster</source><translation>Start, blue push-button</translation></message>
    <message><source>I_1_VS_LeimbeckenIstVorschmelzer</source><translation>Premelter: glue pot is a premelter</translation></message>
    <message><source>I_1_VS_LeimbeckenLeer</source><translation>Premelter: glue pot empty</translation></message>
    <message><source>I_1_VS_VorschubzylinderHinten</source><translation>Premelter: feed cylinder rear</translation></message>
    <message><source>I_1_VS_VorschubzylinderVorne</source><translation>Premelter: feed cylinder front</translation></message>
    <message><source>I_1_Werkstueckerkennung</source><translation>Workpiece detection</translation></message>
    <message><source>I_Druck_OK</source><translation>Air pressure OK</translation></message>
    <message><source>I_NC_Notaus</source><translation>NC emergency stop</translation></message>
    <message><source>I_PosNutAggrMotHorizNutVert</source><translation>Grooving unit position: motor horizontal, groove vertical</translation></message>
    <message><source>I_Spannungsüberwachung</source><translation>Voltage monitoring</translation></message>
    <message><source>I_V2_FreigabeHoehe</source><translation>Height enable</translation></message>
    <message><source>I_V2_FreigabeKantenstaerke</source><translation>Edge thickness enable</translation></message>
    <message><source>IndicatorLamp</source><translation>indicator lamp</translation></message>
    <message><source>Inputs</source><translation>Inputs</translation></message>
    <message><source>Inverter</source><translation>Inverter</translation></message>
    <message><source>Kantenvorschub</source><translation>Edge feed</translation></message>
    <message><source>Kappen</source><translation>End trim</translation></message>
    <message><source>Klebestreifenvorschub</source><translation>adhesive strip feed</translation></message>
    <message><source>Kuehlen_Finalwaermezone</source><translation>cooling final heating zone</translation></message>
    <message><source>Kuehlen_Vorwaermzone</source><translation>cooling preheating zone</translation></message>
    <message><source>Kuehlluft</source><translation>cooling air</translation></message>
    <message><source>Kuehlung</source><translation>cooling</translation></message>
    <message><source>Leimwalze</source><translation>Glue roller</translation></message>
    <message><source>Lubircant</source><translation>lubricant</translation></message>
    <message><source>Lufterhitzer</source><translation>air heater</translation></message>
    <message><source>Miscellaneous</source><translation>Miscellaneous</translation></message>
    <message><source>Modul</source><translation>module</translation></message>
    <message><source>Motor</source><translation>motor</translation></message>
    <message><source>MultiradiiForCombinationCutterAndRadiusScraper</source><translation>multi-radius for combination cutter and radius scraper</translation></message>
    <message><source>Notstopp</source><translation>emergency stop</translation></message>
    <message><source>Nutfraesen</source><translation>Grooving</translation></message>
    <message><source>O_AntriebKettenfoerd_EIN</source><translation>Chain feeder drive on</translation></message>
    <message><source>O_AntriebPolier_EIN</source><translation>Buffing drive on</translation></message>
    <message><source>O_DosierstabGegenlauf_EIN</source><translation>Dosing rod counter-rotation on</translation></message>
    <message><source>O_FU_Parametersatz2MitFuegen</source><translation>Inverter parameter set 2 with jointing</translation></message>
    <message><source>O_FlaechenZiehklingeUnten</source><translation>Surface scraper bottom</translation></message>
    <message><source>O_Hauptschuetz</source><translation>Main contactor</translation></message>
    <message><source>O_Infrarotlampe_EIN</source><translation>Infrared lamp on</translation></message>
    <message><source>O_Kantenvorschub_EIN</source><translation>Edge feed on</translation></message>
    <message><source>O_KappenHinten_AUF_Entlüften</source><translation>End trim rear up: vent</translation></message>
    <message><source>O_Kappen_2M_Schwenken_EIN</source><translation>End trim 2M swivel on</translation></message>
    <message><source>O_KettenfoerdSpeedV2</source><translation>Chain feeder speed V2</translation></message>
    <message><source>O_LampeBlauStart</source><translation>Blue start lamp</translation></message>
    <message><source>O_LampeEinschiebenRot</source><translation>Red insert lamp</translation></message>
    <message><source>O_LeimbeckenKlemmung_EIN</source><translation>Glue pot clamp on</translation></message>
    <message><source>O_Leimheizung_EIN</source><translation>Glue heater on</translation></message>
    <message><source>O_LeimwalzeGegenlauf</source><translation>Glue roller counter-rotation</translation></message>
    <message><source>O_Leimwalze_EIN</source><translation>Glue roller on</translation></message>
    <message><source>O_Maschinenbeleuchtung_EIN</source><translation>Machine lighting</translation></message>
    <message><source>O_Motoren_einzeln_ansteuern</source><translation>Drive motors one by one</translation></message>
    <message><source>O_Pneumatik_EIN</source><translation>Pneumatics on</translation></message>
    <message><source>O_RadienziehAusrueckOben</source><translation>Radius scraper disengage top</translation></message>
    <message><source>O_RadienziehAusrueckUnten</source><translation>Radius scraper disengage bottom</translation></message>
    <message><source>O_ReglerfreigabeFU_ER</source><translation>Inverter enable: corner rounding</translation></message>
    <message><source>O_ReglerfreigabeFU_Fuegen</source><translation>Inverter enable: jointing</translation></message>
    <message><source>O_ReglfreiFUAntrieb_KA_KO_ER</source><translation>Inverter enable: end trim, combination cutter, corner rounding</translation></message>
    <message><source>O_V101_12_Anpresseinheit</source><translation>V101.12 pressure unit</translation></message>
    <message><source>O_V103_12_SchlagschereVor</source><translation>V103.12 guillotine shears forward</translation></message>
    <message><source>O_V103_14_SchlagschereZurueck</source><translation>V103.14 guillotine shears back</translation></message>
    <message><source>O_V104_14_1_KappenHinten_AB</source><translation>V104.14.1 end trim rear down</translation></message>
    <message><source>O_V105_14_1_KappenVorne_AUF</source><translation>V105.14.1 end trim front up</translation></message>
    <message><source>O_V107_12_FuegenBlasduese</source><translation>V107.12 jointing blast nozzle</translation></message>
    <message><source>O_V108_12_FuegenGleichLHinten</source><translation>V108.12 jointing climb cut rear</translation></message>
    <message><source>O_V108_14_FuegenGegenlaufVorne</source><translation>V108.14 jointing up-cut front</translation></message>
    <message><source>O_V201_12_Trennmittel</source><translation>V201.12 separating agent</translation></message>
    <message><source>O_V201_14_StoppzylinderWst</source><translation>V201.14 workpiece stop cylinder</translation></message>
    <message><source>O_V202_12_RadienZiehBlasduese</source><translation>V202.12 radius scraper blast nozzle</translation></message>
    <message><source>O_V202_14_Reinigungsmittel</source><translation>V202.14 cleaning agent</translation></message>
    <message><source>O_V203_14_KappenSchwenk</source><translation>V203.14 end trim swivel</translation></message>
    <message><source>O_V206_14_FlaechenZiehklingeOben</source><translation>V206.14 surface scraper top</translation></message>
    <message><source>O_V207_12_GleitmittelStirnseite</source><translation>V207.12 lubricant front edge</translation></message>
    <message><source>O_V207_14_FlaechenZiehklingeBlas</source><translation>V207.14 surface scraper blast nozzle</translation></message>
    <message><source>O_V302_14_ER_Beschl</source><translation>V302.14 corner rounding acceleration</translation></message>
    <message><source>O_V303_12_ER_Druck_Y</source><translation>V303.12 corner rounding pressure Y</translation></message>
    <message><source>O_V303_14_ER_Druck_X</source><translation>V303.14 corner rounding pressure X</translation></message>
    <message><source>O_V305_12_ER_X_VOR</source><translation>V305.12 corner rounding X forward</translation></message>
    <message><source>O_V305_14_ER_Y_AUF</source><translation>V305.14 corner rounding Y up</translation></message>
    <message><source>O_V306_12_ER_X_RUECK</source><translation>V306.12 corner rounding X back</translation></message>
    <message><source>O_V306_14_ER_Y_AB</source><translation>V306.14 corner rounding Y down</translation></message>
    <message><source>O_VS_Heizung_EIN</source><translation>Premelter heating on</translation></message>
    <message><source>O_VS_VorschubzylinderVor</source><translation>Premelter feed cylinder forward</translation></message>
    <message><source>Oben</source><translation>top</translation></message>
    <message><source>Ok</source><translation>OK</translation></message>
    <message><source>Outputs</source><translation>Outputs</translation></message>
    <message><source>PT100_SwitchoverTavrinToVS</source><translation>PT100 switch-over from hot air to premelter</translation></message>
    <message><source>PWM_Module</source><translation>PWM module</translation></message>
    <message><source>Pneumatik</source><translation>Pneumatics</translation></message>
    <message><source>Pre-milling blast nozzle</source><translation>Pre-milling blast nozzle</translation></message>
    <message><source>PreMelterGlueFeedingCompleted</source><translation>Premelter: glue feed completed</translation></message>
    <message><source>PreMelterGlueFeedingInInitalPosition</source><translation>Premelter: glue feed in home position</translation></message>
    <message><source>PreMelterInletOpen</source><translation>Premelter: inlet open</translation></message>
    <message><source>PreMelterRefillLitClosed</source><translation>Premelter: refill lid closed</translation></message>
    <message><source>PreMilling</source><translation>pre-milling</translation></message>
    <message><source>PreMillingAggregate</source><translation>pre-milling unit</translation></message>
    <message><source>PremelterInPosition</source><translation>Premelter in position</translation></message>
    <message><source>ProcessingPressure</source><translation>processing pressure</translation></message>
    <message><source>PushButton</source><translation>push-button</translation></message>
    <message><source>Radienziehklinge</source><translation>Radius scraper</translation></message>
    <message><source>RedSignalLamp</source><translation>Red signal lamp</translation></message>
    <message><source>ReglerfreigabeFU_Nuten</source><translation>Inverter enable: grooving</translation></message>
    <message><source>Rueckfoerderer</source><translation>Return conveyor</translation></message>
    <message><source>Sammelmeldung</source><translation>Collective message</translation></message>
    <message><source>SchrägAusgerückt</source><translation>bevel disengaged</translation></message>
    <message><source>SchrägGrundstellung</source><translation>bevel home position</translation></message>
    <message><source>Schrägachse</source><translation>bevel axis</translation></message>
    <message><source>Scissor guillotine</source><translation>Guillotine shears</translation></message>
    <message><source>SensingElement</source><translation>sensing element</translation></message>
    <message><source>Seperating solution</source><translation>Separating agent</translation></message>
    <message><source>Servo Motors</source><translation>Servo motors</translation></message>
    <message><source>ServoController</source><translation>Servo controller</translation></message>
    <message><source>SilentModeActive</source><translation>Silent mode active</translation></message>
    <message><source>SingleEdgeFeeder</source><translation>Single edge feeder</translation></message>
    <message><source>Sollwert</source><translation>set point</translation></message>
    <message><source>Spannungsüberwachung</source><translation>Voltage monitoring</translation></message>
    <message><source>StepperController</source><translation>Stepper motor controller</translation></message>
    <message><source>Stoerung</source><translation>fault</translation></message>
    <message><source>StopCylinderUp</source><translation>Stop cylinder up</translation></message>
    <message><source>StressWhiteningHotAirBlower</source><translation>Stress whitening hot-air blower</translation></message>
    <message><source>Surface scraper knife down</source><translation>Surface scraper knife down</translation></message>
    <message><source>Surface scraper knife up</source><translation>Surface scraper knife up</translation></message>
    <message><source>Tavrin</source><translation>Tavrin</translation></message>
    <message><source>Temperatur</source><translation>temperature</translation></message>
    <message><source>ThermoElement</source><translation>Thermocouple</translation></message>
    <message><source>Ueberfahrhoehe</source><translation>clearance height</translation></message>
    <message><source>Unten</source><translation>bottom</translation></message>
    <message><source>Unterspannung</source><translation>undervoltage</translation></message>
    <message><source>ValveTerminal</source><translation>Valve terminal</translation></message>
    <message><source>Vertikal</source><translation>vertical</translation></message>
    <message><source>VertikalachseHinten</source><translation>Vertical axis rear</translation></message>
    <message><source>VertikalachseVorne</source><translation>Vertical axis front</translation></message>
    <message><source>Vor</source><translation>forward</translation></message>
    <message><source>Vorkappen</source><translation>pre-trim</translation></message>
    <message><source>Vorla</source><translation>Vorla</translation></message>
    <message><source>Vorne</source><translation>front</translation></message>
    <message><source>WZ_Infeed_Fence_Position_Zero</source><translation>Infeed fence at position zero</translation></message>
    <message><source>WorkpieceDetected</source><translation>workpiece detected</translation></message>
    <message><source>Zentralschmierung</source><translation>Central lubrication</translation></message>
    <message><source>Zurueck</source><translation>back</translation></message>
    <message><source>close</source><translation>close</translation></message>
    <message><source>cmdOK</source><translation>command OK</translation></message>
    <message><source>downCommand</source><translation>down command</translation></message>
    <message><source>ein</source><translation>on</translation></message>
    <message><source>feed</source><translation>feed</translation></message>
    <message><source>finalHeatingZone</source><translation>final heating zone</translation></message>
    <message><source>frontProcessingInEndPosition</source><translation>front processing in end position</translation></message>
    <message><source>frontProcessingInInitalPosition</source><translation>front processing in home position</translation></message>
    <message><source>frontside</source><translation>front</translation></message>
    <message><source>glueBox</source><translation>Glue box</translation></message>
    <message><source>glueStripBox</source><translation>glue strip box</translation></message>
    <message><source>glueStripGuidance</source><translation>glue strip guide</translation></message>
    <message><source>impuls</source><translation>pulse</translation></message>
    <message><source>off</source><translation>off</translation></message>
    <message><source>on</source><translation>on</translation></message>
    <message><source>preheatingZone</source><translation>preheating zone</translation></message>
    <message><source>pressed</source><translation>pressed</translation></message>
    <message><source>rear</source><translation>rear</translation></message>
    <message><source>rearProcessingInEndPosition</source><translation>rear processing in end position</translation></message>
    <message><source>rearProcessingInInitalPosition</source><translation>rear processing in home position</translation></message>
    <message><source>top</source><translation>top</translation></message>
    <message><source>touchdown</source><translation>touch down</translation></message>
    <message><source>vor</source><translation>forward</translation></message>
    <message><source>Überspannung</source><translation>overvoltage</translation></message>
</context>
<context>
    <name>HMI_Controls::CMachineParameterController</name>
    <message><source>Executing parameter failed!</source><translation>Executing parameter failed!</translation></message>
</context>
<context>
    <name>CServiceParameterScreen</name>
    <message><source>Compare</source><translation>Compare</translation></message>
    <message><source>aktuelle Werte</source><translation>aktuelle Werte</translation></message>
    <message><source>InsufficientParameterFile</source><translation>Insufficient parameter file</translation></message>
    <message><source>Zugriff auf die Datei &lt;%1&gt; fehlgeschlagen</source><translation>Zugriff auf die Datei &lt;%1&gt; fehlgeschlagen</translation></message>
    <message><source>Check parameters finished: Please check differences manually !!!</source><translation>Check parameters finished: Please check differences manually !!!</translation></message>
    <message><source>Check Parameter Failed: </source><translation>Check Parameter Failed: </translation></message>
    <message><source>AboutDlgHeader</source><translation>Note</translation></message>
    <message><source>Do you want to save the changes?</source><translation>Do you want to save the changes?</translation></message>
    <message><source>Error: No ID Selected</source><translation>Error: No ID Selected</translation></message>
    <message><source>Executing parameter failed!</source><translation>Executing parameter failed!</translation></message>
</context>
<context>
    <name>CServiceNetworksOptionsScreen</name>
    <message><source>Status</source><translation>Status</translation></message>
    <message><source>PingingInProgress</source><translation>Ping in progress</translation></message>
    <message><source>BitteWarten</source><translation>Please wait</translation></message>
    <message><source>Ping successful</source><translation>Ping successful</translation></message>
    <message><source>Ping failed</source><translation>Ping failed</translation></message>
    <message><source>StaticIPAdressSetTo</source><translation>Static IP address set to</translation></message>
    <message><source>Restart Machine</source><translation>Restart the machine.</translation></message>
    <message><source>FailedToSetStaticIPAddress</source><translation>Failed to set the static IP address </translation></message>
    <message><source>IPConfigurationSetToDCHP</source><translation> IP configuration set to DHCP. </translation></message>
    <message><source>ThisIPAddressIsAlreadyUsedInTheNetwork</source><translation>This IP address is already used in the network:</translation></message>
    <message><source>InvalidAddress</source><translation>Not a valid IPv4 address:</translation></message>
    <message><source>Network</source><translation>Network</translation></message>
    <message><source>Save</source><translation>Save</translation></message>
    <message><source>Options</source><translation>Options</translation></message>
    <message><source>Home</source><translation>Home</translation></message>
    <message><source>DHCP</source><translation>DHCP</translation></message>
    <message><source>StaticIPAddress</source><translation>Static IP address</translation></message>
    <message><source>SubnetMask</source><translation>Subnet mask</translation></message>
    <message><source>Gateway</source><translation>Gateway</translation></message>
    <message><source>DNS Name Server</source><translation>DNS name server</translation></message>
    <message><source>DNS Name Server 2</source><translation>DNS name server 2</translation></message>
    <message><source>IpAddressToPingTo</source><translation>Address to ping</translation></message>
    <message><source>Ping</source><translation>Ping</translation></message>
    <message><source>IpInformation</source><translation>IP information</translation></message>
    <message><source>StartRemoteControl</source><translation>Start remote control</translation></message>
    <message><source>StopRemoteControl</source><translation>Stop remote control</translation></message>
</context>
<context>
    <name>FileTransfer</name>
    <message><source>Close</source><translation>Close</translation></message>
    <message><source>Reload</source><translation>Reload</translation></message>
    <message><source>Save</source><translation>Save</translation></message>
</context>
<context>
    <name>TransferSettingsControl</name>
    <message><source>Automatic upload</source><translation>Automatic upload</translation></message>
    <message><source>Days</source><translation>Days</translation></message>
    <message><source>Description</source><translation>Description</translation></message>
    <message><source>Hours</source><translation>Hours</translation></message>
    <message><source>Interval</source><translation>Interval</translation></message>
    <message><source>Last upload</source><translation>Last upload</translation></message>
    <message><source>Minutes</source><translation>Minutes</translation></message>
    <message><source>Password</source><translation>Password</translation></message>
    <message><source>Remote folder</source><translation>Remote folder</translation></message>
    <message><source>Reset</source><translation>Reset</translation></message>
    <message><source>Server</source><translation>Server</translation></message>
    <message><source>Upload now</source><translation>Upload now</translation></message>
    <message><source>User</source><translation>User</translation></message>
</context>
<context>
    <name>CBackend</name>
    <message><source>Anzahl</source><translation>Count</translation></message>
    <message><source>Antistatik</source><translation>Antistatic agent</translation></message>
    <message><source>Arbeitsstellung</source><translation>working position</translation></message>
    <message><source>AskProtokollLoeschen</source><translation>Delete the operating-hours protocol of this user?</translation></message>
    <message><source>AskProtokollLoeschenKurz</source><translation>Delete protocol</translation></message>
    <message><source>AuftragGeloescht: User: %1</source><translation>Job values reset: user: %1</translation></message>
    <message><source>BefehlNichtErlaubt</source><translation>Command not allowed</translation></message>
    <message><source>BenutzerProtokollGeloescht</source><translation>User protocol deleted</translation></message>
    <message><source>Betriebsstunden löschen =&gt; nicht möglich</source><translation>Deleting the operating hours is not possible: </translation></message>
    <message><source>Chain feeder</source><translation>Chain feeder</translation></message>
    <message><source>EIN</source><translation>on</translation></message>
    <message><source>Eckenrunden</source><translation>Corner rounding</translation></message>
    <message><source>Error while deleting task</source><translation>Error while resetting the job</translation></message>
    <message><source>ErrorNoRemoveableDevice</source><translation>No USB stick found</translation></message>
    <message><source>Feet</source><translation>Feet</translation></message>
    <message><source>Geschwindigkeit</source><translation>Speed</translation></message>
    <message><source>Gleitmittel</source><translation>Gliding agent</translation></message>
    <message><source>Hauptschalter</source><translation>Main switch</translation></message>
    <message><source>I_1_SensorKantenerkennung</source><translation>Edge detection sensor</translation></message>
    <message><source>I_1_Werkstueckerkennung</source><translation>Workpiece detection</translation></message>
    <message><source>Int.</source><translation>Int.</translation></message>
    <message><source>Kantenlänge</source><translation>Edge length</translation></message>
    <message><source>Kappen</source><translation>End trimming</translation></message>
    <message><source>Log Betriebsstunden-file failed</source><translation>Logging the operating-hours file failed</translation></message>
    <message><source>Lufterhitzer</source><translation>air heater</translation></message>
    <message><source>Meter</source><translation>Metre</translation></message>
    <message><source>OperatingHours</source><translation>operating hours</translation></message>
    <message><source>O_Leimheizung_EIN</source><translation>Glue heating on</translation></message>
    <message><source>O_Leimwalze_EIN</source><translation>Glue roller on</translation></message>
    <message><source>O_V201_12_Trennmittel</source><translation>Release agent</translation></message>
    <message><source>O_VS_Heizung_EIN</source><translation>Premelter heating on</translation></message>
    <message><source>ProtokollAktiv</source><translation>Protocol of the logged-on user</translation></message>
    <message><source>ProtokollBearbeiten</source><translation>Edit protocols</translation></message>
    <message><source>Reinigungsmittel</source><translation>Cleaning agent</translation></message>
    <message><source>Tavrin</source><translation>Tavrin</translation></message>
    <message><source>Unterspannung</source><translation>Undervoltage</translation></message>
    <message><source>User</source><translation>User</translation></message>
    <message><source>VoltageOutOfRange</source><translation>Voltage out of range</translation></message>
    <message><source>WorkPieceCounter</source><translation>Workpieces</translation></message>
    <message><source>Zeit</source><translation>Time</translation></message>
    <message><source>Zentralschmierung</source><translation>Central lubrication</translation></message>
    <message><source>Zugriff auf die Datei &lt;%1&gt; fehlgeschlagen</source><translation>Access to the file &lt;%1&gt; failed</translation></message>
    <message><source>finalHeatingZone</source><translation>final heating zone</translation></message>
    <message><source>glueBox</source><translation>Glue box</translation></message>
    <message><source>glueStripLengthTotal</source><translation>glue strip length total</translation></message>
    <message><source>glueStripLengthWorkpiece</source><translation>glue strip length per workpiece</translation></message>
    <message><source>overhang</source><translation>overhang</translation></message>
    <message><source>preheatingZone</source><translation>preheating zone</translation></message>
    <message><source>sumWorkpieces</source><translation>Edge length</translation></message>
    <message><source>Überspannung</source><translation>Overvoltage</translation></message>
</context>
<context>
    <name>HMI::ProgramInfo</name>
    <message><source>Bezeichnung</source><translation>Designation</translation></message>
    <message><source>Prg.Nr</source><translation>Prog. no.</translation></message>
    <message><source>ProgrammBezeichnung2</source><translation>Designation 2</translation></message>
    <message><source>KanteArtikelNr</source><translation>Edge article no.</translation></message>
    <message><source>KanteHersteller</source><translation>Edge manufacturer</translation></message>
    <message><source>KanteTyp</source><translation>Edge type</translation></message>
    <message><source>Fraesertyp</source><translation>Cutter type</translation></message>
    <message><source>Fügefräser</source><translation>Jointing cutter</translation></message>
    <message><source>Leimwalze</source><translation>Glue roller</translation></message>
    <message><source>Kantenzuführung</source><translation>Edge feed</translation></message>
    <message><source>Schlagschere</source><translation>Edge shear</translation></message>
    <message><source>Anpresseinheit</source><translation>Pressure unit</translation></message>
    <message><source>Kappen</source><translation>End trimming</translation></message>
    <message><source>Eckenrunden</source><translation>Corner rounding</translation></message>
    <message><source>Flächenziehklinge</source><translation>Surface scraper</translation></message>
    <message><source>Nuten</source><translation>Grooving</translation></message>
    <message><source>Werkstückhöhe</source><translation>Workpiece height</translation></message>
    <message><source>Kantenstärke</source><translation>Edge thickness</translation></message>
    <message><source>FuegefraeserSollwert</source><translation>Jointing cutter set value</translation></message>
    <message><source>Bündigfräsen</source><translation>Flush trimming</translation></message>
    <message><source>Radiusfräsen</source><translation>Radius trimming</translation></message>
    <message><source>Radienziehklinge</source><translation>Radius scraper</translation></message>
</context>
<context>
    <name>AskSaveProgram</name>
    <message><source>Save Program</source><translation>Save Program</translation></message>
    <message><source>ÄnderungsAbfrageTitel</source><translation>The program has been changed. What shall be done with the changes?</translation></message>
    <message><source>Prg.Nr</source><translation>Prog. no.</translation></message>
    <message><source>Bezeichnung</source><translation>Designation</translation></message>
    <message><source>Save as a new program</source><translation>Save as a new program</translation></message>
    <message><source>Overwrite</source><translation>Overwrite</translation></message>
    <message><source>ÄnderungenVerwerfen</source><translation>Discard changes</translation></message>
</context>
<context>
    <name>ProgramInfo</name>
    <message><source>Program information</source><translation>Program information</translation></message>
    <message><source>Program</source><translation>Program</translation></message>
    <message><source>Correction</source><translation>Correction</translation></message>
    <message><source>Position</source><translation>Position</translation></message>
</context>
<context>
    <name>CProtocolScreen</name>
    <message><source>User</source><translation>User</translation></message>
</context>
<context>
    <name>Protocol</name>
    <message><source>Delete</source><translation>Delete</translation></message>
    <message><source>Designation</source><translation>Designation</translation></message>
    <message><source>Edit</source><translation>Edit</translation></message>
    <message><source>Job</source><translation>Job</translation></message>
    <message><source>Protocol of</source><translation>Protocol of</translation></message>
    <message><source>Reload</source><translation>Reload</translation></message>
    <message><source>Reset</source><translation>Reset</translation></message>
    <message><source>Reset job</source><translation>Reset job</translation></message>
    <message><source>Total</source><translation>Total</translation></message>
    <message><source>USB</source><translation>USB</translation></message>
    <message><source>Unit</source><translation>Unit</translation></message>
    <message><source>User</source><translation>User</translation></message>
    <message><source>Workpiece length</source><translation>Workpiece length</translation></message>
</context>
<context>
    <name>AskAllDialog</name>
    <message><source>No</source><translation>No</translation></message>
    <message><source>Yes</source><translation>Yes</translation></message>
</context>
<context>
    <name>MData::WartungUtil</name>
    <message><source>Zugriff auf die Datei &lt;%1&gt; fehlgeschlagen</source><translation>Access to the file &lt;%1&gt; failed</translation></message>
    <message><source>Wartungsdaten werden neu erstellt. Die bestehenden Wartungsdaten sind mit den neuen Vorgaben nicht kompatibel!</source><translation>The maintenance data are created anew. The existing maintenance data do not match the new targets!</translation></message>
</context>
<context>
    <name>CMaintainenceScreen</name>
    <message><source>taeglich</source><translation>daily</translation></message>
    <message><source>woechentlich</source><translation>weekly</translation></message>
    <message><source>Service in</source><translation>Service in</translation></message>
    <message><source>Zugriff auf die Datei &lt;%1&gt; fehlgeschlagen</source><translation>Access to the file &lt;%1&gt; failed</translation></message>
</context>
<context>
    <name>Maintenance</name>
    <message><source>ID</source><translation>ID</translation></message>
    <message><source>Task</source><translation>Task</translation></message>
    <message><source>%[h]</source><translation>%[h]</translation></message>
    <message><source>%[m]</source><translation>%[m]</translation></message>
    <message><source>Daily</source><translation>Daily</translation></message>
    <message><source>Week</source><translation>Week</translation></message>
    <message><source>Hours</source><translation>Hours</translation></message>
    <message><source>Reset</source><translation>Reset</translation></message>
    <message><source> -&gt; 0</source><translation> -&gt; 0</translation></message>
</context>
<context>
    <name>HMI::CSetupPopupScreen</name>
    <message><source>AboutDlgHeader</source><translation>Information</translation></message>
    <message><source>Achtung</source><translation>Attention</translation></message>
    <message><source>Activate</source><translation>Activate</translation></message>
    <message><source>Apply</source><translation>Apply</translation></message>
    <message><source>ApplyTemperatureSettings</source><translation>Apply the temperature settings</translation></message>
    <message><source>BefehlNichtErlaubt</source><translation>Command not allowed</translation></message>
    <message><source>Arbeitsluft</source><translation>work air</translation></message>
    <message><source>CollisionPressureRollerPossible</source><translation>Collision with the pressure roller possible</translation></message>
    <message><source>Deactivated</source><translation>Deactivated</translation></message>
    <message><source>Delete</source><translation>Delete</translation></message>
    <message><source>Duese</source><translation>nozzle</translation></message>
    <message><source>ForMassiveEdgesRemoveExhaustHood</source><translation>For solid edges remove the exhaust hood</translation></message>
    <message><source>KeineFreieProgrammNummer</source><translation>No free program number</translation></message>
    <message><source>KeineVorwahl</source><translation>No preselection</translation></message>
    <message><source>Leimbecken</source><translation>Glue pot</translation></message>
    <message><source>LeimbeckenStandard</source><translation>Standard glue pot</translation></message>
    <message><source>LeimbeckenVorschmelzer</source><translation>Premelter</translation></message>
    <message><source>Lufterhitzer</source><translation>air heater</translation></message>
    <message><source>Menge</source><translation>Quantity</translation></message>
    <message><source>Message</source><translation>Message</translation></message>
    <message><source>Reinigungsprogramm</source><translation>Cleaning program</translation></message>
    <message><source>Save</source><translation>Save</translation></message>
    <message><source>Setup</source><translation>Setup</translation></message>
    <message><source>Tavrin</source><translation>Tavrin</translation></message>
    <message><source>Vorschmelzer</source><translation>Premelter</translation></message>
    <message><source>Temperatur</source><translation>Temperature</translation></message>
    <message><source>Temperaturdifferenz</source><translation>Temperature difference</translation></message>
    <message><source>Zugriff auf die Datei &lt;%1&gt; fehlgeschlagen</source><translation>Access to the file &lt;%1&gt; failed</translation></message>
    <message><source>cmdRemove</source><translation>Remove</translation></message>
</context>
<context>
    <name>SetupGlueList</name>
    <message><source>Bezeichnung</source><translation>Designation</translation></message>
    <message><source>Nr.</source><translation>No.</translation></message>
    <message><source>Wert</source><translation>Value</translation></message>
</context>
<context>
    <name>SetupGluePotScreen</name>
    <message><source>Help</source><translation>Help</translation></message>
</context>
<context>
    <name>CMachineConfigScreen</name>
    <message><source>Active</source><translation>Active</translation></message>
    <message><source>Aggregat</source><translation>Unit</translation></message>
    <message><source>AggregatTypZustellung</source><translation>Infeed type</translation></message>
    <message><source>Anpresseinheit</source><translation>Pressure unit</translation></message>
    <message><source>Antistatik</source><translation>Antistatic agent</translation></message>
    <message><source>AutomaticEdgeMagazine</source><translation>Automatic edge magazine</translation></message>
    <message><source>Central lubrication</source><translation>Central lubrication</translation></message>
    <message><source>Changing display size failed</source><translation>Changing display size failed</translation></message>
    <message><source>ControlTerminalRemote</source><translation>Remote control terminal</translation></message>
    <message><source>Display size changed to %1</source><translation>Display size changed to %1</translation></message>
    <message><source>Druckbalken</source><translation>Pressure beam</translation></message>
    <message><source>Eckenrunden</source><translation>Corner rounding</translation></message>
    <message><source>Einzugslineal</source><translation>Infeed fence</translation></message>
    <message><source>ExternesAnalogModulDormag</source><translation>External analogue module</translation></message>
    <message><source>Flächenziehklinge</source><translation>Glue scraper</translation></message>
    <message><source>Fügefräser</source><translation>Jointing cutter</translation></message>
    <message><source>Gleitmittel</source><translation>Lubricant</translation></message>
    <message><source>Groove</source><translation>Grooving</translation></message>
    <message><source>I_1_SensorKantenerkennung</source><translation>Edge detection sensor</translation></message>
    <message><source>I_Spannungsüberwachung</source><translation>Voltage monitoring</translation></message>
    <message><source>Infrared lamp</source><translation>Infrared lamp</translation></message>
    <message><source>Invalidated</source><translation>Deactivated</translation></message>
    <message><source>Inverse &lt; - &gt; Standard</source><translation> inverse &lt;-&gt; standard</translation></message>
    <message><source>Kappen</source><translation>End trimming</translation></message>
    <message><source>Keine Parameterdateien im Verzeichnis &lt;%1&gt; vorhanden</source><translation>No parameter files in the folder &lt;%1&gt;</translation></message>
    <message><source>Konfig</source><translation>Configuration</translation></message>
    <message><source>LeimbeckenVorschmelzer</source><translation>Glue pot pre-melter</translation></message>
    <message><source>Manual</source><translation>Manual</translation></message>
    <message><source>Motoren</source><translation>motors</translation></message>
    <message><source>O_KettenfoerdSpeedV2</source><translation>Chain feed speed V2</translation></message>
    <message><source>O_LeimwalzeGegenlauf</source><translation>Glue roller counter-rotation</translation></message>
    <message><source>O_V201_12_Trennmittel</source><translation>Release agent</translation></message>
    <message><source>O_V202_14_Reinigungsmittel</source><translation>Cleaning agent</translation></message>
    <message><source>O_V203_14_KappenSchwenk</source><translation>End trimming, tilting</translation></message>
    <message><source>O_V207_12_Topfband</source><translation>Hinge recess</translation></message>
    <message><source>Polieren</source><translation>Buffing</translation></message>
    <message><source>Positionierung</source><translation>Positioning</translation></message>
    <message><source>PreMilling</source><translation>Pre-milling</translation></message>
    <message><source>Radienziehklinge</source><translation>Radius scraper</translation></message>
    <message><source>Radiusfräsen</source><translation>Radius trimming</translation></message>
    <message><source>RestartSytemAfterUpdate</source><translation>Restart the system to apply the changes</translation></message>
    <message><source>Saving the machine configuration failed</source><translation>Saving the machine configuration failed</translation></message>
    <message><source>SingleEdgeFeeder</source><translation>Single edge feeder</translation></message>
    <message><source>Streifenmagazin</source><translation>Strip magazine</translation></message>
    <message><source>StressWhiteningHotAirBlower</source><translation>Stress-whitening hot-air blower</translation></message>
    <message><source>Tavrin</source><translation>Tavrin</translation></message>
    <message><source>TexturedRoller</source><translation>Textured roller</translation></message>
    <message><source>Vorschmelzer</source><translation>Pre-melter</translation></message>
    <message><source>Zentralschmierung</source><translation>Central lubrication</translation></message>
    <message><source>Zugriff auf die Datei &lt;%1&gt; fehlgeschlagen</source><translation>Access to the file &lt;%1&gt; failed</translation></message>
    <message><source>automatisch</source><translation>automatic</translation></message>
    <message><source>glueBox</source><translation>Glue box</translation></message>
    <message><source>händisch</source><translation>manual</translation></message>
    <message><source>with Sensor</source><translation>with sensor</translation></message>
    <message><source>without Sensor</source><translation>without sensor</translation></message>
</context>
<context>
    <name>CServiceMaintainenceScreen</name>
    <message><source>Bemerkung</source><translation>Remark</translation></message>
    <message><source>Zugriff auf die Datei &lt;%1&gt; fehlgeschlagen</source><translation>Access to the file &lt;%1&gt; failed: </translation></message>
    <message><source>BackupMediaRequest</source><translation>Please insert a USB stick for the backup</translation></message>
    <message><source>DiagCanceled</source><translation>Diagnosis canceled</translation></message>
    <message><source>DiagError</source><translation>Diagnosis failed</translation></message>
    <message><source>DiagFinished</source><translation>Diagnosis finished</translation></message>
    <message><source>DiagNothingToDo</source><translation>Diagnosis: nothing to do</translation></message>
    <message><source>DiagRunning</source><translation>Diagnosis running</translation></message>
    <message><source>DiagSaved</source><translation>Diagnosis saved</translation></message>
    <message><source>DiagSaving</source><translation>Saving the diagnosis</translation></message>
    <message><source>DontUseMachine</source><translation>Do not use the machine</translation></message>
    <message><source>ElapsedTime</source><translation>Elapsed time</translation></message>
    <message><source>Geraet</source><translation>Device</translation></message>
    <message><source>RemainingTime</source><translation>Remaining time</translation></message>
    <message><source>WaitingForPLC</source><translation>Waiting for the PLC</translation></message>
</context>
<context>
    <name>COpenTestlaufScreen</name>
    <message><source>Zugriff auf die Datei &lt;%1&gt; fehlgeschlagen</source><translation>Access to the file &lt;%1&gt; failed</translation></message>
</context>
<context>
    <name>CSaveTestlaufScreen</name>
    <message><source>Invalid file name</source><translation>Invalid file name</translation></message>
</context>
<context>
    <name>ServiceMaintainence</name>
    <message><source>Auto Update</source><translation>Auto Update</translation></message>
    <message><source>Line</source><translation>Line</translation></message>
    <message><source>Name</source><translation>Name</translation></message>
    <message><source>New</source><translation>New</translation></message>
    <message><source>Next</source><translation>Next</translation></message>
    <message><source>Open</source><translation>Open</translation></message>
    <message><source>Program</source><translation>Program</translation></message>
    <message><source>Read Log</source><translation>Read Log</translation></message>
    <message><source>Reload</source><translation>Reload</translation></message>
    <message><source>Remark B</source><translation>Remark B</translation></message>
    <message><source>Remark C</source><translation>Remark C</translation></message>
    <message><source>SDO Log</source><translation>SDO Log</translation></message>
    <message><source>Save</source><translation>Save</translation></message>
    <message><source>Start</source><translation>Start</translation></message>
    <message><source>Start line</source><translation>Start line</translation></message>
    <message><source>Stop</source><translation>Stop</translation></message>
    <message><source>TestlaufBedienerAnweisung</source><translation>Operator instruction</translation></message>
    <message><source>Time</source><translation>Time</translation></message>
</context>
<context>
    <name>OpenTestLauf</name>
    <message><source>FileName</source><translation>File name</translation></message>
    <message><source>Open Test Run</source><translation>Open Test Run</translation></message>
</context>
<context>
    <name>SaveTestLauf</name>
    <message><source>FileName</source><translation>File name</translation></message>
    <message><source>Save Test Run</source><translation>Save Test Run</translation></message>
</context>
<context>
    <name>MachineConfig</name>
    <message><source>Nr.</source><translation>No.</translation></message>
    <message><source>Typ</source><translation>Type</translation></message>
    <message><source>Config</source><translation>Config</translation></message>
    <message><source>Save</source><translation>Save</translation></message>
    <message><source>Reload</source><translation>Reload</translation></message>
    <message><source>Parameters</source><translation>Parameters</translation></message>
</context>
<context>
    <name>InputOutput</name>
    <message><source>DigitalIn</source><translation>Digital input</translation></message>
    <message><source>DigitalOut</source><translation>Digital output</translation></message>
    <message><source>AnalogOut</source><translation>Analog output</translation></message>
    <message><source>AnalogIn</source><translation>Analog input</translation></message>
    <message><source>ExpandAll</source><translation>Expand all</translation></message>
    <message><source>CollapseAll</source><translation>Collapse all</translation></message>
    <message><source>PageUp</source><translation>Page up</translation></message>
    <message><source>PageDown</source><translation>Page down</translation></message>
    <message><source>Manual</source><translation>Manual</translation></message>
</context>
<context>
    <name>InternalSimulationDrawer</name>
    <message><source>Left</source><translation>Left</translation></message>
    <message><source>Right</source><translation>Right</translation></message>
    <message><source>Reset</source><translation>Reset</translation></message>
    <message><source>Start</source><translation>Start</translation></message>
    <message><source>Stop</source><translation>Stop</translation></message>
    <message><source>Notaus</source><translation>Emergency stop</translation></message>
    <message><source>SignalChart</source><translation>Signal chart</translation></message>
    <message><source>Reload</source><translation>Reload</translation></message>
    <message><source>Werkstück Einführung</source><translation>Workpiece infeed</translation></message>
    <message><source>PLC-Variable-Editor</source><translation>PLC variable editor</translation></message>
    <message><source>Reload plugin</source><translation>Reload plugin</translation></message>
    <message><source>Lampe 
Werkstückzufuhr</source><translation>Lamp
workpiece feed</translation></message>
</context>
<context>
    <name>MachinePanel</name>
    <message><source>Kantenstaerke</source><translation>Edge thickness</translation></message>
    <message><source>Hoehe</source><translation>Height</translation></message>
    <message><source>Lineal</source><translation>Fence</translation></message>
    <message><source>NutHorizontal</source><translation>Groove horizontal</translation></message>
    <message><source>NutVertikal</source><translation>Groove vertical</translation></message>
    <message><source>Leimtemperatur</source><translation>Glue temperature</translation></message>
    <message><source>TempDuese</source><translation>Nozzle temperature</translation></message>
    <message><source>TempLufterhitzer</source><translation>Air heater temperature</translation></message>
    <message><source>Leimstreifenlaenge</source><translation>Glue strip length</translation></message>
    <message><source>LeimtemperaturIst</source><translation>Glue temperature actual</translation></message>
    <message><source>Reichweite</source><translation>Range</translation></message>
    <message><source>Setup</source><translation>Setup</translation></message>
</context>
<context>
    <name>Logging::CUsbTelegramMonitoring</name>
    <message><source>AboutDlgHeader</source><translation>Information</translation></message>
    <message><source>PleasePressTheTouchScreen</source><translation>The USB bus is being recorded. Press the touch screen to stop the recording.</translation></message>
    <message><source>InsertUSBToCreateBackup</source><translation>Insert a USB stick to create the backup.</translation></message>
    <message><source>Waiting until Backup is created</source><translation>Waiting until the backup is created</translation></message>
    <message><source>ErrorNoRemoveableDevice</source><translation>No removable device found.</translation></message>
    <message><source>ProblemWithThisUSB</source><translation>There is a problem with this USB stick.</translation></message>
    <message><source>Backup is done successfully</source><translation>The backup was created successfully</translation></message>
    <message><source>Restart Machine</source><translation>Restart the machine.</translation></message>
    <message><source>Start Backup failed</source><translation>The backup failed.</translation></message>
</context>
<context>
    <name>PlcVariableEditor</name>
    <message><source>PLC variable editor</source><translation>PLC variable editor</translation></message>
    <message><source>Name</source><translation>Name</translation></message>
    <message><source>PLC-Variable</source><translation>PLC variable</translation></message>
    <message><source>Mask</source><translation>Mask</translation></message>
    <message><source>Value</source><translation>Value</translation></message>
    <message><source>State</source><translation>State</translation></message>
    <message><source>Add</source><translation>Add</translation></message>
    <message><source>Remove</source><translation>Remove</translation></message>
    <message><source>Save</source><translation>Save</translation></message>
    <message><source>Up</source><translation>Up</translation></message>
    <message><source>Down</source><translation>Down</translation></message>
    <message><source>Close</source><translation>Close</translation></message>
    <message><source>Save the changes?</source><translation>Save the changes?</translation></message>
    <message><source>File name</source><translation>File name</translation></message>
    <message><source>Cancel</source><translation>Cancel</translation></message>
</context>
<context>
    <name>UsbTelegramMonitoring</name>
    <message><source>The USB bus is being recorded. Press Stop to end the recording and save it onto a USB stick.</source><translation>The USB bus is being recorded. Press Stop to end the recording and save it onto a USB stick.</translation></message>
    <message><source>Stop</source><translation>Stop</translation></message>
    <message><source>Close</source><translation>Close</translation></message>
</context>
<context>
    <name>SetUpUnitsRow1</name>
    <message><source>SchiefesWerkstueck</source><translation>Oblique workpiece</translation></message>
</context>
<context>
    <name>DiagnosisCheckBox</name>
    <message><source>Diagnostic</source><translation>Diagnostic</translation></message>
</context>
<context>
    <name>SetupHelpList</name>
    <message><source>Help</source><translation>Help</translation></message>
</context>
<context>
    <name>setup::setupGlueBoxScreen</name>
    <message><source>ApplyTemperatureSettings</source><translation>Apply the temperature settings</translation></message>
    <message><source>Message</source><translation>Message</translation></message>
</context>
<context>
    <name>SetupGlueBoxScreen</name>
    <message><source>CurrentZoneTemperature</source><translation>Current zone temperature</translation></message>
    <message><source>GlueApplication</source><translation>Glue application</translation></message>
    <message><source>Offset</source><translation>Offset</translation></message>
    <message><source>chipboard</source><translation>Chipboard</translation></message>
    <message><source>finalHeatingZone</source><translation>Final heating zone</translation></message>
    <message><source>mdf</source><translation>MDF</translation></message>
    <message><source>preheatingZone</source><translation>Pre-heating zone</translation></message>
</context>
<context>
    <name>SetupTavrinScreen</name>
    <message><source>AutomaticRapidCartridgeTest</source><translation>Automatic rapid cartridge test</translation></message>
    <message><source>Current</source><translation>Current</translation></message>
    <message><source>EnergyControl</source><translation>Energy control</translation></message>
    <message><source>ExtensiveCartridgeTest</source><translation>Extensive cartridge test</translation></message>
    <message><source>Tavrin</source><translation>Tavrin</translation></message>
    <message><source>Variable</source><translation>Variable</translation></message>
    <message><source>Min</source><translation>Min</translation></message>
    <message><source>Max</source><translation>Max</translation></message>
</context>
<context>
    <name>SetupWorkPiece</name>
    <message><source>Nr.</source><translation>No.</translation></message>
    <message><source>Ruler</source><translation>Ruler</translation></message>
    <message><source>Workpiece height</source><translation>Workpiece height</translation></message>
    <message><source>Bezeichnung</source><translation>Designation</translation></message>
</context>
<context>
    <name>SetUpUnitsRow2ER2M</name>
    <message><source>Diagnostic</source><translation>Diagnostic</translation></message>
    <message><source>Exit</source><translation>Exit</translation></message>
    <message><source>Help</source><translation>Help</translation></message>
</context>
<context>
    <name>SetUpUnitsRow2Er2MHelp</name>
    <message><source>All</source><translation>All</translation></message>
    <message><source>Bezeichnung</source><translation>Designation</translation></message>
    <message><source>Diagnostic</source><translation>Diagnostic</translation></message>
    <message><source>Exit</source><translation>Exit</translation></message>
    <message><source>Help</source><translation>Help</translation></message>
    <message><source>Hinten</source><translation>rear</translation></message>
    <message><source>Oben</source><translation>Top</translation></message>
    <message><source>Save</source><translation>Save</translation></message>
    <message><source>Status</source><translation>Status</translation></message>
    <message><source>Unten</source><translation>Bottom</translation></message>
    <message><source>Vorne</source><translation>front</translation></message>
</context>
<context>
    <name>SetupCompensationChainFeeder</name>
    <message><source>CorrectionBackSide</source><translation>Correction back side</translation></message>
    <message><source>CorrectionFrontSide</source><translation>Correction front side</translation></message>
    <message><source>WorkPieceCounter</source><translation>Workpiece number</translation></message>
</context>
<context>
    <name>CCalibrationAggregate</name>
    <message><source>OffsetOptimaleKante</source><translation>Offset for the optimal edge</translation></message>
    <message><source>Zero point</source><translation>Zero point</translation></message>
    <message><source>ServiceWartung</source><translation>Service and maintenance</translation></message>
    <message><source>RadienziehPerfekterSpan</source><translation>Set the radius scrapers for a perfect chip</translation></message>
    <message><source>RadienziehLautSymbolAnfahren</source><translation>Radius scrapers: move to the position shown by the symbol</translation></message>
    <message><source>RZOffsetFräser</source><translation>Offsets of the trimmers working with the radius scraper</translation></message>
    <message><source>Nuten0Punkt</source><translation>Grooving unit: enter the measured groove depths for the zero point</translation></message>
    <message><source>Eckenrunden0Punkt</source><translation>Corner rounding: zero point to the current edge thickness</translation></message>
    <message><source>ER_HorizManuelEichen</source><translation>Corner rounding: enter the axis positions by hand</translation></message>
    <message><source>Zugriff auf die Datei &lt;%1&gt; fehlgeschlagen</source><translation>Access to the file &lt;%1&gt; failed</translation></message>
    <message><source>Error</source><translation>Error</translation></message>
    <message><source>AchsposManuEichen</source><translation>Enter the reference values of the axes by hand</translation></message>
    <message><source>Anpress0Punkt</source><translation>Zero point of the pressure unit: move the unit as the symbol shows</translation></message>
    <message><source>Chain feeder</source><translation>Chain feeder</translation></message>
    <message><source>Druckbalken0Punkt</source><translation>Zero point of the pressure beam: move the beam as the symbol shows</translation></message>
    <message><source>Fraesertyp</source><translation>Cutter type </translation></message>
    <message><source>GemesseneWerkstücklänge</source><translation>Measured workpiece length</translation></message>
    <message><source>KeineVorwahl</source><translation>No zero point chosen</translation></message>
    <message><source>KettenfördererManuellEichenVorwahl</source><translation>Enter the measured workpiece length</translation></message>
    <message><source>LeimbeckenDiagnose</source><translation>Glue pot diagnosis running</translation></message>
    <message><source>Lineal0Punkt</source><translation>Zero point of the fence: move the fence as the symbol shows</translation></message>
    <message><source>LängeWerkstück</source><translation>Workpiece length</translation></message>
    <message><source>OffsetOptKante</source><translation>Machine prepared for the offset cut</translation></message>
    <message><source>RadiusLautSymbolAnfahren</source><translation>Move to the radius as the symbol shows</translation></message>
    <message><source>SchutzInaktiv</source><translation>Guard inactive</translation></message>
    <message><source>StufeLautSymbolAnfahren</source><translation>Move to the step as the symbol shows</translation></message>
    <message><source>EnterMeasuredExcessEdgeLengthMM</source><translation>Enter the measured edge excess in mm</translation></message>
    <message><source>SollpositionAnfahren</source><translation>Moving to the target positions</translation></message>
    <message><source>%1 &lt; MIN (%2 %3)&gt; %4 =&gt; %5</source><translation>%1 &lt; MIN (%2 %3)&gt; %4 =&gt; %5</translation></message>
    <message><source>%1 &lt; MIN/2 (%2 %3) =&gt; %4 =&gt; %5</source><translation>%1 &lt; MIN/2 (%2 %3) =&gt; %4 =&gt; %5</translation></message>
    <message><source>%1 &gt; MAX (%2 %3) =&gt; %4 =&gt; %5</source><translation>%1 &gt; MAX (%2 %3) =&gt; %4 =&gt; %5</translation></message>
    <message><source>%1 &gt; MAX/2 (%2 %3) =&gt; %4 =&gt; %5</source><translation>%1 &gt; MAX/2 (%2 %3) =&gt; %4 =&gt; %5</translation></message>
    <message><source>Value</source><translation>Value</translation></message>
    <message><source>WzDBAnzeigeLimit</source><translation>Limit</translation></message>
    <message><source>cmdRetry</source><translation>Please correct and save again</translation></message>
    <message><source>VerstellmotorenNichtPos</source><translation>The adjusting motors are not in position</translation></message>
    <message><source>Abbruch</source><translation>Cancelled</translation></message>
    <message><source>EichungNurMitKantentypRolle3mm</source><translation>Calibration only with the edge type roll 3 mm</translation></message>
</context>
<context>
    <name>CalibrationAggregate</name>
    <message><source>Servo axes</source><translation>Servo axes</translation></message>
</context>
<context>
    <name>CalibrationElement</name>
    <message><source>Trimmer top</source><translation>Trimmer top</translation></message>
    <message><source>Trimmer bottom</source><translation>Trimmer bottom</translation></message>
    <message><source>Radius scraper</source><translation>Radius scraper</translation></message>
    <message><source>Fence</source><translation>Fence</translation></message>
    <message><source>V1/V2</source><translation>V1/V2</translation></message>
    <message><source>Hoehe</source><translation>Height</translation></message>
    <message><source>Kantenstaerke</source><translation>Edge thickness</translation></message>
    <message><source>Lineal</source><translation>Fence</translation></message>
</context>
<context>
    <name>GroupBox1</name>
    <message><source>Start</source><translation>Start</translation></message>
</context>
<context>
    <name>GroupBox2</name>
    <message><source>Offset</source><translation>Offset</translation></message>
    <message><source>Save</source><translation>Save</translation></message>
    <message><source>Reset</source><translation>Reset</translation></message>
    <message><source> -&gt; 0</source><translation> -&gt; 0</translation></message>
</context>
<context>
    <name>GroupBox3</name>
    <message><source>Zero point</source><translation>Zero point</translation></message>
    <message><source>Save</source><translation>Save</translation></message>
    <message><source>Reset</source><translation>Reset</translation></message>
    <message><source>Diagnostic</source><translation>Diagnostic</translation></message>
</context>
<context>
    <name>GroupBox4</name>
    <message><source>Manual</source><translation>Manual</translation></message>
    <message><source>Manual calibration</source><translation>Manual calibration</translation></message>
    <message><source>Save</source><translation>Save</translation></message>
    <message><source>Reset</source><translation>Reset</translation></message>
</context>
<context>
    <name>ServoMotorsElement</name>
    <message><source>Soll</source><translation>Target</translation></message>
    <message><source>Ist</source><translation>Actual</translation></message>
</context>
<context>
    <name>CServoMotorsScreen</name>
    <message><source>Height</source><translation>Height</translation></message>
    <message><source>Fence</source><translation>Fence</translation></message>
    <message><source>Pressure unit</source><translation>Pressure unit</translation></message>
    <message><source>Trimmer top, horizontal</source><translation>Trimmer top, horizontal</translation></message>
    <message><source>Trimmer top, vertical</source><translation>Trimmer top, vertical</translation></message>
    <message><source>Trimmer bottom, horizontal</source><translation>Trimmer bottom, horizontal</translation></message>
    <message><source>Trimmer bottom, vertical</source><translation>Trimmer bottom, vertical</translation></message>
    <message><source>Radius scraper top, horizontal</source><translation>Radius scraper top, horizontal</translation></message>
    <message><source>Radius scraper top, vertical</source><translation>Radius scraper top, vertical</translation></message>
    <message><source>Radius scraper bottom, horizontal</source><translation>Radius scraper bottom, horizontal</translation></message>
    <message><source>Radius scraper bottom, vertical</source><translation>Radius scraper bottom, vertical</translation></message>
    <message><source>Corner rounding</source><translation>Corner rounding</translation></message>
    <message><source>Corner rounding top</source><translation>Corner rounding top</translation></message>
    <message><source>Corner rounding bottom</source><translation>Corner rounding bottom</translation></message>
    <message><source>Grooving, horizontal</source><translation>Grooving, horizontal</translation></message>
    <message><source>Grooving, vertical</source><translation>Grooving, vertical</translation></message>
    <message><source>Axis %1</source><translation>Axis %1</translation></message>
    <message><source>Axis stop not confirmed by the PLC: %1</source><translation>Axis stop not confirmed by the PLC: %1</translation></message>
    <message><source>No new jog until the PLC confirms the stop of %1</source><translation>No new jog until the PLC confirms the stop of %1</translation></message>
</context>
<context>
    <name>ServoMotors</name>
    <message><source>Height</source><translation>Height</translation></message>
    <message><source>Fence</source><translation>Fence</translation></message>
    <message><source>Pressure unit</source><translation>Pressure unit</translation></message>
    <message><source>Trimmer top, horizontal</source><translation>Trimmer top, horizontal</translation></message>
    <message><source>Trimmer top, vertical</source><translation>Trimmer top, vertical</translation></message>
    <message><source>Trimmer bottom, horizontal</source><translation>Trimmer bottom, horizontal</translation></message>
    <message><source>Trimmer bottom, vertical</source><translation>Trimmer bottom, vertical</translation></message>
    <message><source>Radius scraper top, horizontal</source><translation>Radius scraper top, horizontal</translation></message>
    <message><source>Radius scraper top, vertical</source><translation>Radius scraper top, vertical</translation></message>
    <message><source>Radius scraper bottom, horizontal</source><translation>Radius scraper bottom, horizontal</translation></message>
    <message><source>Radius scraper bottom, vertical</source><translation>Radius scraper bottom, vertical</translation></message>
    <message><source>Corner rounding</source><translation>Corner rounding</translation></message>
    <message><source>Corner rounding top</source><translation>Corner rounding top</translation></message>
    <message><source>Corner rounding bottom</source><translation>Corner rounding bottom</translation></message>
    <message><source>Grooving, horizontal</source><translation>Grooving, horizontal</translation></message>
    <message><source>Grooving, vertical</source><translation>Grooving, vertical</translation></message>
    <message><source>Voltages</source><translation>Voltages</translation></message>
    <message><source>R2</source><translation>R2</translation></message>
    <message><source>Start</source><translation>Start</translation></message>
    <message><source>Save</source><translation>Save</translation></message>
    <message><source>Calibration</source><translation>Calibration</translation></message>
    <message><source>Reload</source><translation>Reload</translation></message>
    <message><source>Preset 1</source><translation>Preset 1</translation></message>
    <message><source>Preset 2</source><translation>Preset 2</translation></message>
</context>
<context>
    <name>COptionsScreen</name>
    <message><source>Status</source><translation>Status</translation></message>
    <message><source>RestartSytemAfterUpdate</source><translation>Restart the system to apply the new date and time.</translation></message>
    <message><source>Setting the date and time failed</source><translation>Setting the date and time failed</translation></message>
    <message><source>Log files exported successfully</source><translation>Log files exported successfully</translation></message>
    <message><source>Export of log files failed</source><translation>Export of log files failed</translation></message>
    <message><source>ErrorNoRemoveableDevice</source><translation>No removable device found.</translation></message>
    <message><source>ProblemWithThisUSB</source><translation>There is a problem with this USB stick.</translation></message>
    <message><source>Achtung</source><translation>Attention</translation></message>
    <message><source>PLCWillBeSwitchedOff</source><translation>The PLC will be switched off</translation></message>
    <message><source>ThisCanLeadToDangerousMovements</source><translation>This can lead to dangerous movements</translation></message>
    <message><source>Backup is done successfully</source><translation>The backup was created successfully</translation></message>
    <message><source>Start Backup failed</source><translation>The backup failed</translation></message>
</context>
<context>
    <name>Options</name>
    <message><source>OK</source><translation>OK</translation></message>
    <message><source>Copy parameters and protocols on usb</source><translation>Copy parameters and protocols onto a USB stick</translation></message>
    <message><source>SaveMachineConfigToUsb</source><translation>Export logs to USB</translation></message>
    <message><source>Backup</source><translation>Backup</translation></message>
    <message><source>Execute</source><translation>Execute</translation></message>
    <message><source>Use Key-Lock</source><translation>Use key lock</translation></message>
    <message><source>UpdateAll</source><translation>Update all</translation></message>
    <message><source>Close Application</source><translation>Close application</translation></message>
    <message><source>Memory usage</source><translation>Memory usage</translation></message>
    <message><source>FileSharing</source><translation>File sharing</translation></message>
    <message><source>Back</source><translation>Back</translation></message>
    <message><source>LogPLC</source><translation>PLC log</translation></message>
    <message><source>TotalSize</source><translation>Total size</translation></message>
    <message><source>UsedSize</source><translation>Used size</translation></message>
    <message><source>FreeSize</source><translation>Free size</translation></message>
    <message><source>UsedPercentage</source><translation>Used</translation></message>
</context>
<context>
    <name>Diagnosis::CSignalChartScreen</name>
    <message><source>MaskInfo</source><translation>The mask selects bits of the value (hexadecimal); 0 records the whole value.</translation></message>
    <message><source>Message</source><translation>Message</translation></message>
    <message><source>Error</source><translation>Error</translation></message>
    <message><source>SelectAtLeastOneSignal</source><translation>Select at least one signal to show in the chart.</translation></message>
    <message><source>NotEnoughSpace</source><translation>There is not enough free space.</translation></message>
    <message><source>CantStartMeasurement</source><translation>The measurement cannot be started.</translation></message>
    <message><source>MeasurementStopped</source><translation>The measurement was stopped.</translation></message>
    <message><source>InaccurateSampleTime</source><translation>The samples arrive much slower than the chosen sample time.</translation></message>
    <message><source>ÄnderungsAbfrageTitel</source><translation>There are unsaved changes.</translation></message>
    <message><source>ÄnderungenVerwerfen</source><translation>Discard the changes</translation></message>
    <message><source>&lt;%1&gt;Saved</source><translation>&lt;%1&gt; saved</translation></message>
    <message><source>Erstellen der Datei &lt;%1&gt; fehlgeschlagen</source><translation>The file &lt;%1&gt; could not be created</translation></message>
    <message><source>FileAlreadyExits</source><translation>A file of this name exists already.</translation></message>
    <message><source>NoData</source><translation>There is no recorded data.</translation></message>
    <message><source>DirNotFound</source><translation>The folder was not found.</translation></message>
    <message><source>USB not found</source><translation>The USB stick was not found.</translation></message>
    <message><source>Loading &lt;%1&gt; failed</source><translation>Loading &lt;%1&gt; failed</translation></message>
    <message><source>FileNotFound</source><translation>The file was not found.</translation></message>
    <message><source>Error reading program file!</source><translation>The file could not be read.</translation></message>
    <message><source>ScratchFileLimitReached</source><translation>The recording stopped: its scratch file reached the size limit. Save the measurement to keep it.</translation></message>
    <message><source>MeasurementFileTooLarge</source><translation>The measurement file is larger than the size limit of the scratch file and is not loaded.</translation></message>
</context>
<context>
    <name>SignalChart</name>
    <message><source>AutoScale</source><translation>Auto scale</translation></message>
    <message><source>ClearAndDisplay</source><translation>Clear and display</translation></message>
    <message><source>AutoScroll</source><translation>Auto scroll</translation></message>
    <message><source>Add</source><translation>Add</translation></message>
    <message><source>AutoExpand</source><translation>Auto-expand Y</translation></message>
    <message><source>Back</source><translation>Back</translation></message>
    <message><source>BackgroundMode</source><translation>Record in background</translation></message>
    <message><source>Cancel</source><translation>Cancel</translation></message>
    <message><source>ChangeWorkspace</source><translation>Change workspace</translation></message>
    <message><source>Continue with selected time mode</source><translation>Continue with selected time mode</translation></message>
    <message><source>Cursor</source><translation>Cursor</translation></message>
    <message><source>DisplayRefresh [ms]</source><translation>Display refresh [ms]</translation></message>
    <message><source>Down</source><translation>Down</translation></message>
    <message><source>File name</source><translation>File name</translation></message>
    <message><source>Grid</source><translation>Grid</translation></message>
    <message><source>LoadingMeasurement</source><translation>Loading the measurement</translation></message>
    <message><source>Home</source><translation>Home</translation></message>
    <message><source>Legend</source><translation>Legend</translation></message>
    <message><source>Mask</source><translation>Mask</translation></message>
    <message><source>Mask [hex]</source><translation>Mask [hex]</translation></message>
    <message><source>Measurements</source><translation>Measurements</translation></message>
    <message><source>Multiplier</source><translation>Multiplier</translation></message>
    <message><source>Name</source><translation>Name</translation></message>
    <message><source>OK</source><translation>OK</translation></message>
    <message><source>Offset</source><translation>Offset</translation></message>
    <message><source>Open</source><translation>Open</translation></message>
    <message><source>Overwrite</source><translation>Overwrite</translation></message>
    <message><source>PLC variable</source><translation>PLC variable</translation></message>
    <message><source>PLC variable tables</source><translation>PLC variable tables</translation></message>
    <message><source>PLC variables</source><translation>PLC variables</translation></message>
    <message><source>Remove</source><translation>Remove</translation></message>
    <message><source>Reset</source><translation>Reset</translation></message>
    <message><source>Sampletime</source><translation>Sample time</translation></message>
    <message><source>Save</source><translation>Save</translation></message>
    <message><source>SaveMeasurement</source><translation>Save measurement</translation></message>
    <message><source>SavePLCVariableTable</source><translation>Save PLC variable table</translation></message>
    <message><source>Show</source><translation>Show</translation></message>
    <message><source>Signal chart</source><translation>Signal chart</translation></message>
    <message><source>Start</source><translation>Start</translation></message>
    <message><source>Stop</source><translation>Stop</translation></message>
    <message><source>Table</source><translation>Table</translation></message>
    <message><source>Up</source><translation>Up</translation></message>
    <message><source>Workspace</source><translation>Workspace</translation></message>
    <message><source>X axis</source><translation>X axis mode</translation></message>
    <message><source>X max</source><translation>X max</translation></message>
    <message><source>X min</source><translation>X min</translation></message>
    <message><source>Y max</source><translation>Y max</translation></message>
    <message><source>Y min</source><translation>Y min</translation></message>
</context>
<context>
    <name>FileTransferMessageConverter</name>
    <message><source>An authentication error occured.</source><translation>An authentication error occurred.</translation></message>
    <message><source>An configuration error occured.</source><translation>A configuration error occurred.</translation></message>
    <message><source>An connection error occured.</source><translation>A connection error occurred.</translation></message>
    <message><source>An initialization error occured.</source><translation>An initialisation error occurred.</translation></message>
    <message><source>An unknown error occured.</source><translation>An unknown error occurred.</translation></message>
    <message><source>Connection timed out.</source><translation>The connection timed out.</translation></message>
    <message><source>Could not read the local file.</source><translation>The local file could not be read.</translation></message>
    <message><source>Could not read the remote file.</source><translation>The remote file could not be read.</translation></message>
    <message><source>Could not verify the known hosts.</source><translation>The known hosts could not be verified.</translation></message>
    <message><source>Could not write to local file.</source><translation>The local file could not be written.</translation></message>
    <message><source>Could not write to remote file.</source><translation>The remote file could not be written.</translation></message>
    <message><source>Invalid URL.</source><translation>Invalid URL.</translation></message>
    <message><source>Invalid remote path.</source><translation>Invalid remote path.</translation></message>
    <message><source>Invalid username or password.</source><translation>Invalid user name or password.</translation></message>
</context>
<context>
    <name>HMI::CHelper</name>
    <message><source>ErrorNoRemoveableDevice</source><translation>No removable device found</translation></message>
    <message><source>ProblemWithThisUSB</source><translation>There is a problem with this USB stick</translation></message>
</context>
<context>
    <name>HMI::CMessageBoxDialog</name>
    <message><source>cmdOK</source><translation>OK</translation></message>
    <message><source>cmdCancel</source><translation>Cancel</translation></message>
    <message><source>cmdYes</source><translation>Yes</translation></message>
    <message><source>cmdNo</source><translation>No</translation></message>
    <message><source>cmdAbort</source><translation>Abort</translation></message>
    <message><source>cmdRetry</source><translation>Retry</translation></message>
    <message><source>cmdIgnore</source><translation>Ignore</translation></message>
</context>
</TS>
