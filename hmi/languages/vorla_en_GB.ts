<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>CL_Home::Util</name>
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
    <message><source>Zugriff auf die Datei &lt;%1&gt; fehlgeschlagen</source><translation>Access to the file &lt;%1&gt; failed</translation></message>
    <message><source>cmdRemove</source><translation>Remove</translation></message>
</context>
<context>
    <name>Alarms</name>
    <message><source>Acknowledge All</source><translation>Acknowledge All</translation></message>
    <message><source>Alarm history</source><translation>Alarm history</translation></message>
    <message><source>Current alarms</source><translation>Current alarms</translation></message>
    <message><source>Exit</source><translation>Exit</translation></message>
    <message><source>Group</source><translation>Group</translation></message>
    <message><source>History</source><translation>History</translation></message>
    <message><source>ID</source><translation>ID</translation></message>
    <message><source>Manual</source><translation>Manual</translation></message>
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
</context>
<context>
    <name>Home</name>
    <message><source>Error</source><translation>Error</translation></message>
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
    <message><source>Sonderauftrag</source><translation>Special order</translation></message>
    <message><source>tpgStandard</source><translation>Standard</translation></message>
</context>
<context>
    <name>Hardware::AxisControler</name>
    <message><source>AxisController</source><translation>AxisController</translation></message>
</context>
<context>
    <name>Hardware::GenerelComponent</name>
    <message><source>Corner rounding</source><translation>Corner rounding</translation></message>
    <message><source>Modul</source><translation>Modul</translation></message>
    <message><source>Oben</source><translation>Top</translation></message>
    <message><source>Servo Motors</source><translation>Servo Motors</translation></message>
    <message><source>ThermoElement</source><translation>ThermoElement</translation></message>
    <message><source>Unten</source><translation>Bottom</translation></message>
    <message><source>ValveTerminal</source><translation>ValveTerminal</translation></message>
</context>
<context>
    <name>Hardware::IOModule</name>
    <message><source>AnalogModule</source><translation>AnalogModule</translation></message>
    <message><source>AnalogOutput</source><translation>AnalogOutput</translation></message>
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
    <message><source>StepperController</source><translation>StepperController</translation></message>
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
</TS>
