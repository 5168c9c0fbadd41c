<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>RestoreSwap</name>
    <message><source>The last restore of a backup did not complete: the home folder is only partly restored (%1). Start Dorvin and restore the backup again with &quot;RecoverBackup&quot;.</source><translation>The last restore of a backup did not complete: the home folder is only partly restored (%1). Start Dorvin and restore the backup again with &quot;RecoverBackup&quot;.</translation></message>
</context>
<context>
    <name>StartUpScreen</name>
    <message><source>StartUpdate</source><translation>Start updater</translation></message>
    <message><source>CreateBackup</source><translation>Create backup</translation></message>
    <message><source>UpdateImage</source><translation>Update image</translation></message>
    <message><source>Recovery</source><translation>Recovery</translation></message>
    <message><source>IpAddress</source><translation>IP address</translation></message>
    <message><source>RebootApp</source><translation>Reboot</translation></message>
    <message><source>CheckImageVersion</source><translation>Check image version</translation></message>
    <message><source>RecoverBackup</source><translation>Recover backup</translation></message>
    <message><source>RemoveNetworksettings</source><translation>Remove network settings</translation></message>
    <message><source>UpdateTouchSensorFirmware</source><translation>Update touch firmware</translation></message>
    <message><source>PrepareNewSdCard</source><translation>Prepare new SD card</translation></message>
    <message><source>Languages</source><translation>Languages</translation></message>
    <message><source>CalibrateDisplay %1</source><translation>Calibrate display %1</translation></message>
    <message><source>Program starting process currently active. Please wait!</source><translation>Program starting process currently active. Please wait!</translation></message>
    <message><source>Backup process currently active. Please wait!</source><translation>Backup process currently active. Please wait!</translation></message>
    <message><source>Creation of backup</source><translation>Creation of backup</translation></message>
    <message><source>Machine Number</source><translation>Machine Number</translation></message>
    <message><source>UnknownMachineNumber</source><translation>Unknown</translation></message>
    <message><source>Exit</source><translation>Exit</translation></message>
</context>
<context>
    <name>CHomeScreen</name>
    <message><source>TechnicianName</source><translation>Technician</translation></message>
    <message><source>UnknownDisplaySize</source><translation>The display size is unknown</translation></message>
    <message><source>PleaseConfigureDisplaySizeFirst</source><translation>Please configure the display size first</translation></message>
    <message><source>PLCWillBeSwitchedOff</source><translation>The PLC will be switched off</translation></message>
    <message><source>ThisCanLeadToDangerousMovements</source><translation>This can lead to dangerous movements</translation></message>
    <message><source>Achtung</source><translation>Attention</translation></message>
    <message><source>ProcessCanceledByUser</source><translation>Process cancelled by the user</translation></message>
    <message><source>CouldNotStopPlc</source><translation>The PLC could not be stopped</translation></message>
    <message><source>ProcessFinished</source><translation>Process finished</translation></message>
    <message><source>TurnOffMachineAndInsertNewSd</source><translation>Turn off the machine and insert the new SD card</translation></message>
    <message><source>AboutDlgHeader</source><translation>Information</translation></message>
    <message><source>RetainDeviceNotFound</source><translation>Retain memory not found</translation></message>
    <message><source>RetainDeviceNotErased</source><translation>Retain memory could not be erased</translation></message>
    <message><source>Backup is done successfully</source><translation>Backup is done successfully</translation></message>
    <message><source>USB not found</source><translation>No USB stick found</translation></message>
    <message><source>cmdOK</source><translation>OK</translation></message>
    <message><source>FileCouldNotBeUnpacked</source><translation>The file could not be unpacked</translation></message>
    <message><source>FileIsCorrupt</source><translation>The file is corrupt</translation></message>
    <message><source>FileNotFound</source><translation>The file was not found</translation></message>
    <message><source>ChecksumIsWrong</source><translation>The checksum is wrong</translation></message>
    <message><source>ImageNoLongerSupported</source><translation>This image is no longer supported</translation></message>
    <message><source>UpdateToVersion%1First</source><translation>Update to version %1 first</translation></message>
    <message><source>UnknownError</source><translation>Unknown error</translation></message>
    <message><source>Die Datei &lt;%1&gt; ist nicht vorhanden</source><translation>The file &lt;%1&gt; does not exist</translation></message>
</context>
<context>
    <name>CL_Home::Util</name>
    <message><source>ErrorNoRemoveableDevice</source><translation>No removable device found</translation></message>
    <message><source>ProblemWithThisUSB</source><translation>There is a problem with this USB stick</translation></message>
</context>
<context>
    <name>Backup</name>
    <message><source>Backup is done successfully</source><translation>Backup is done successfully</translation></message>
    <message><source>DirectoryNotFound</source><translation>Directory not found</translation></message>
    <message><source>USBNotFound</source><translation>USB stick not found</translation></message>
    <message><source>NotEnoughSpace</source><translation>Not enough space</translation></message>
    <message><source>USB</source><translation>USB</translation></message>
    <message><source>Required</source><translation>Required</translation></message>
    <message><source>%1 MB</source><translation>%1 MB</translation></message>
    <message><source>CreatingTmpBackupFailed</source><translation>Creating the temporary backup failed</translation></message>
    <message><source>CopyDataToUsbFailed</source><translation>Copying the data to the USB stick failed</translation></message>
    <message><source>FileSystemIsCorrupt</source><translation>The file system is corrupt</translation></message>
    <message><source>BackupFailed</source><translation>Backup failed</translation></message>
    <message><source>UnknownError</source><translation>Unknown error</translation></message>
</context>
<context>
    <name>CRestoreBackup</name>
    <message><source>Restore is done successfully</source><translation>Restore is done successfully</translation></message>
    <message><source>BackupFileDoesNotExist</source><translation>The backup file does not exist</translation></message>
    <message><source>BackupFailed</source><translation>Backup failed</translation></message>
    <message><source>DirectoryNotFound</source><translation>Directory not found</translation></message>
    <message><source>InvalidBackupFile</source><translation>Invalid backup file</translation></message>
    <message><source>CopyToTempError</source><translation>The backup file could not be copied into the working folder</translation></message>
    <message><source>DecryptionFailed</source><translation>Deciphering the backup file failed</translation></message>
    <message><source>UncompressFailed</source><translation>Unpacking the backup failed</translation></message>
    <message><source>ApplicationIncompatible</source><translation>The backup is not that of this machine</translation></message>
    <message><source>InCompatibleImageVersion</source><translation>The backup was made on a newer system image</translation></message>
    <message><source>InCompatibleMachineType</source><translation>The backup is that of another machine type</translation></message>
    <message><source>RestoreInProgress</source><translation>Restore in progress</translation></message>
    <message><source>RestoreCancelled</source><translation>Restore cancelled</translation></message>
    <message><source>AnotherRestoreRunning</source><translation>Another restore is running; this one was not started</translation></message>
    <message><source>UnknownError</source><translation>Unknown error</translation></message>
    <message><source>RestoreFailed</source><translation>Restore failed</translation></message>
</context>
<context>
    <name>HMI::CrashHandler</name>
    <message><source>Info</source><translation>Info</translation></message>
    <message><source>CrashDetected</source><translation>A crash of the panel software was detected.</translation></message>
    <message><source>WantToSendData</source><translation>Do you want to send the crash data to your service partner?</translation></message>
    <message><source>InsertUSBToCreateBackup</source><translation>Insert a USB stick to create the backup.</translation></message>
    <message><source>ThanksForCoop</source><translation>Thank you for your cooperation.</translation></message>
    <message><source>SendBackupToServicePartner%1</source><translation>Please send the backup %1 to your service partner.</translation></message>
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
    <message><source>Error</source><translation>Error</translation></message>
</context>
<context>
    <name>Installation::InstallZipExtractionTool</name>
    <message><source>USBContainsUpdate</source><translation>The USB stick contains an update of the panel programs. Update now?</translation></message>
    <message><source>Update</source><translation>Update</translation></message>
    <message><source>AbortUpdate</source><translation>Update aborted</translation></message>
    <message><source>USBNotFound</source><translation>No USB stick found</translation></message>
    <message><source>PrepSuccessRestartNow</source><translation>The update has been prepared. Restart the panel now?</translation></message>
    <message><source>KeepUSBConnected</source><translation>Keep the USB stick connected</translation></message>
</context>
<context>
    <name>HMI::CalibrateDisplay</name>
    <message><source>CalibrationOnlyFor %1 Display</source><translation>Calibration only for the %1 display</translation></message>
</context>
<context>
    <name>Firmware::CUpdateTouchSensor</name>
    <message><source>NoUpdateAvailableFor%1</source><translation>No update available for the %1</translation></message>
    <message><source>Display</source><translation>display</translation></message>
    <message><source>USB not found</source><translation>No USB stick found</translation></message>
    <message><source>NoValidVersionOnUsb</source><translation>No valid touch firmware package on the USB stick</translation></message>
    <message><source>CopyDataFromUsbFailed</source><translation>Copying the data from the USB stick failed</translation></message>
    <message><source>FilesAreCorruptOrMissing</source><translation>Files are corrupt or missing</translation></message>
    <message><source>PleaseTryAgain</source><translation>Please try again</translation></message>
    <message><source>FirmwareIncompatible</source><translation>The firmware does not suit this touch controller</translation></message>
    <message><source>TimeoutWhileTouchControllerQuerry</source><translation>The touch controller did not answer in time</translation></message>
    <message><source>FirmwareUpdateFailed</source><translation>The firmware update failed</translation></message>
    <message><source>SensorTestFailed</source><translation>The sensor test failed</translation></message>
    <message><source>FirmwareUpdateSensorTestSuccess</source><translation>Firmware updated and sensor test passed</translation></message>
</context>
<context>
    <name>CRecoveryScreen</name>
    <message><source>Alarm</source><translation>Alarms</translation></message>
    <message><source>Parameter</source><translation>Parameters</translation></message>
    <message><source>Configuration</source><translation>Configuration</translation></message>
    <message><source>Data</source><translation>Data</translation></message>
    <message><source>Programs</source><translation>Programs</translation></message>
    <message><source>Log</source><translation>Log</translation></message>
    <message><source>CantDetermineTargetProjectFolder</source><translation>The target project folder cannot be determined</translation></message>
    <message><source>Data Recovery</source><translation>Data recovery</translation></message>
    <message><source>Please wait</source><translation>Please wait</translation></message>
    <message><source>RecoveringData</source><translation>Recovering data</translation></message>
    <message><source>RecoverBackupSuccess</source><translation>Recovery done successfully</translation></message>
    <message><source>Error</source><translation>Error</translation></message>
    <message><source>AccessDenied</source><translation>Access denied</translation></message>
    <message><source>BackupExtractionFailed</source><translation>The backup could not be extracted</translation></message>
</context>
<context>
    <name>CRecoverBackupScreen</name>
    <message><source>RecoverApplicationByBackup</source><translation>Recover the application from a backup</translation></message>
    <message><source>LocalDataStorage</source><translation>local data storage</translation></message>
    <message><source>USB</source><translation>USB</translation></message>
    <message><source>USB not found</source><translation>USB stick not found</translation></message>
    <message><source>RecoverBackupSuccess</source><translation>Recovery done successfully</translation></message>
    <message><source>RestartSytemAfterUpdate</source><translation>Please restart the system</translation></message>
    <message><source>Backup restore canceled</source><translation>Backup restore cancelled</translation></message>
    <message><source>Backup restore failed</source><translation>Backup restore failed</translation></message>
    <message><source>RestoreFailed</source><translation>Restore failed</translation></message>
    <message><source>Backup recovery running</source><translation>Backup recovery running</translation></message>
    <message><source>Error</source><translation>Error</translation></message>
    <message><source>AccessDenied</source><translation>Access denied</translation></message>
</context>
<context>
    <name>OpenRecovery</name>
    <message><source>Data Recovery</source><translation>Data recovery</translation></message>
    <message><source>RecoveryFolder</source><translation>Recovery folder</translation></message>
    <message><source>User</source><translation>User</translation></message>
    <message><source>Password</source><translation>Password</translation></message>
    <message><source>TechnicianName</source><translation>Technician</translation></message>
    <message><source>Choose%1</source><translation>Choose %1</translation></message>
    <message><source>Local</source><translation>Local</translation></message>
    <message><source>USB</source><translation>USB</translation></message>
    <message><source>BackupFolder</source><translation>Backup folder</translation></message>
    <message><source>Home</source><translation>Home</translation></message>
</context>
<context>
    <name>OpenRecoverBackup</name>
    <message><source>RecoverBackup</source><translation>Recover backup</translation></message>
    <message><source>Current User</source><translation>Current user</translation></message>
    <message><source>Login</source><translation>Login</translation></message>
    <message><source>Invalid username or password</source><translation>Invalid username or password</translation></message>
    <message><source>Restore Backup process currently active. Please wait!</source><translation>Restore backup process currently active. Please wait!</translation></message>
    <message><source>User</source><translation>User</translation></message>
    <message><source>Password</source><translation>Password</translation></message>
    <message><source>TechnicianName</source><translation>Technician</translation></message>
    <message><source>Choose%1</source><translation>Choose %1</translation></message>
    <message><source>Local</source><translation>Local</translation></message>
    <message><source>USB</source><translation>USB</translation></message>
    <message><source>BackupFolder</source><translation>Backup folder</translation></message>
    <message><source>Home</source><translation>Home</translation></message>
</context>
<context>
    <name>CreateSubDirectory</name>
    <message><source>NewSubDirectory</source><translation>New subfolder</translation></message>
    <message><source>SubDirectoryWillBeCreatedAt</source><translation>The subfolder will be created in</translation></message>
</context>
<context>
    <name>ExternalStorage::UsbManagement</name>
    <message><source>ProblemWithThisUSB</source><translation>There is a problem with this USB stick</translation></message>
</context>
<context>
    <name>FileBrowser</name>
    <message><source>CopyDeviceDataToUSB</source><translation>Copy panel data to the USB stick</translation></message>
    <message><source>CopyUSBDataToDevice</source><translation>Copy USB stick data to the panel</translation></message>
    <message><source>Create</source><translation>Create</translation></message>
    <message><source>Delete</source><translation>Delete</translation></message>
    <message><source>DeviceData</source><translation>Panel data</translation></message>
    <message><source>FileName</source><translation>File name</translation></message>
    <message><source>FileSize</source><translation>File size</translation></message>
    <message><source>LastModified</source><translation>Last modified</translation></message>
    <message><source>Overwrite</source><translation>Overwrite</translation></message>
    <message><source>Rename</source><translation>Rename</translation></message>
    <message><source>RenamingFailed</source><translation>Renaming failed</translation></message>
    <message><source>SubDirectoryCreationFailed</source><translation>The subfolder could not be created</translation></message>
    <message><source>USB</source><translation>USB</translation></message>
    <message><source>USBNotFound</source><translation>No USB stick found</translation></message>
</context>
<context>
    <name>HMI::HmiUtil</name>
    <message><source>Copy</source><translation>Copy</translation></message>
    <message><source>FailedToRemoveDirectory</source><translation>The folder could not be removed</translation></message>
    <message><source>FailedToRemoveFile</source><translation>The file could not be removed</translation></message>
    <message><source>RemoveDirectory</source><translation>Remove folder</translation></message>
    <message><source>RemoveFile</source><translation>Remove file</translation></message>
</context>
<context>
    <name>ParameterUtil::CParameterCompare</name>
    <message><source>DirNotFound</source><translation>Folder not found</translation></message>
    <message><source>FileNotFound</source><translation>File not found</translation></message>
    <message><source>InsufficientParameterFile</source><translation>The parameter file is incomplete</translation></message>
    <message><source>NoFilesFoundInThisDirectory %1</source><translation>No files found in the folder %1</translation></message>
</context>
<context>
    <name>Parameters::MachineParameterParser</name>
    <message><source>CreationOfFileFailed %1</source><translation>The file %1 could not be created</translation></message>
</context>
<context>
    <name>RenameFile</name>
    <message><source>CurrentDirectoryName</source><translation>Current folder name</translation></message>
    <message><source>CurrentFileName</source><translation>Current file name</translation></message>
    <message><source>NewDirectoryName</source><translation>New folder name</translation></message>
    <message><source>NewFileName</source><translation>New file name</translation></message>
</context>
</TS>
