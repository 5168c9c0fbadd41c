<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>RestoreSwap</name>
    <message><source>The last restore of a backup did not complete: the home folder is only partly restored (%1). Start Dorvin and restore the backup again with &quot;RecoverBackup&quot;.</source><translation>The last restore of a backup did not complete: the home folder is only partly restored (%1). Start Dorvin and restore the backup again with &quot;RecoverBackup&quot;.</translation></message>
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
    <name>HMI::HmiUtil</name>
    <message><source>Copy</source><translation>Copy</translation></message>
    <message><source>FailedToRemoveDirectory</source><translation>The folder could not be removed</translation></message>
    <message><source>FailedToRemoveFile</source><translation>The file could not be removed</translation></message>
    <message><source>RemoveDirectory</source><translation>Remove folder</translation></message>
    <message><source>RemoveFile</source><translation>Remove file</translation></message>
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
    <name>Parameters::MachineParameterParser</name>
    <message><source>CreationOfFileFailed %1</source><translation>The file %1 could not be created.</translation></message>
</context>
<context>
    <name>CFileBrowserScreen</name>
    <message><source>SelectedFile(s)AlreadyExistOverwrite</source><translation>The selected file(s) already exist. Overwrite</translation></message>
    <message><source>Copy</source><translation>Copy</translation></message>
    <message><source>DoYouReallyWantToDelete%1</source><translation>Do you really want to delete %1</translation></message>
    <message><source>Delete</source><translation>Delete</translation></message>
</context>
<context>
    <name>FileBrowser</name>
    <message><source>CopyDeviceDataToUSB</source><translation>Copy to USB</translation></message>
    <message><source>Overwrite</source><translation>Overwrite</translation></message>
    <message><source>CopyUSBDataToDevice</source><translation>Copy to device</translation></message>
    <message><source>DeviceData</source><translation>Device data</translation></message>
    <message><source>USB</source><translation>USB</translation></message>
    <message><source>FileName</source><translation>File name</translation></message>
    <message><source>FileSize</source><translation>Size</translation></message>
    <message><source>LastModified</source><translation>Last modified</translation></message>
    <message><source>Delete</source><translation>Delete</translation></message>
    <message><source>Rename</source><translation>Rename</translation></message>
    <message><source>Create</source><translation>New folder</translation></message>
    <message><source>USBNotFound</source><translation>No USB stick found.</translation></message>
    <message><source>RenamingFailed</source><translation>Renaming failed.</translation></message>
    <message><source>SubDirectoryCreationFailed</source><translation>The folder could not be created.</translation></message>
</context>
<context>
    <name>RenameFile</name>
    <message><source>CurrentDirectoryName</source><translation>Current folder name</translation></message>
    <message><source>CurrentFileName</source><translation>Current file name</translation></message>
    <message><source>NewDirectoryName</source><translation>New folder name</translation></message>
    <message><source>NewFileName</source><translation>New file name</translation></message>
</context>
<context>
    <name>CreateSubDirectory</name>
    <message><source>SubDirectoryWillBeCreatedAt</source><translation>New folder in</translation></message>
    <message><source>NewSubDirectory</source><translation>Name of the new folder</translation></message>
</context>
<context>
    <name>ExternalStorage::UsbManagement</name>
    <message><source>ProblemWithThisUSB</source><translation>There is a problem with this USB stick.</translation></message>
</context>
<context>
    <name>Installation::IInstallUSB</name>
    <message><source>Process completed successfully</source><translation>Process completed successfully</translation></message>
    <message><source>USB stick not found</source><translation>USB stick not found</translation></message>
    <message><source>Machine not found</source><translation>Machine not found</translation></message>
    <message><source>Machine type not found</source><translation>Machine type not found</translation></message>
    <message><source>Machine files on Usb are invalid</source><translation>Machine files on Usb are invalid</translation></message>
    <message><source>Update failed</source><translation>Update failed</translation></message>
    <message><source>Installation failed</source><translation>Installation failed</translation></message>
    <message><source>Restoring the factory settings failed</source><translation>Restoring the factory settings failed</translation></message>
    <message><source>Target directory of installation does not exist</source><translation>Target directory of installation does not exist</translation></message>
    <message><source>Installation was not initalized</source><translation>Installation was not initalized</translation></message>
    <message><source>An error occured</source><translation>An error occured</translation></message>
    <message><source>Successfully copied file count</source><translation>Successfully copied file count</translation></message>
    <message><source>Unsuccessfully copied file count</source><translation>Unsuccessfully copied file count</translation></message>
    <message><source>Update Parameter Failed: File does not exist</source><translation>Update Parameter Failed: File does not exist</translation></message>
    <message><source>Update Parameter Start</source><translation>Update Parameter Start</translation></message>
    <message><source>Replacing essential parameters</source><translation>Replacing essential parameters</translation></message>
    <message><source>Warning: Couldn&apos;t complete replacing essential Parameters.</source><translation>Warning: Couldn&apos;t complete replacing essential Parameters.</translation></message>
    <message><source>Replacing undefined parameters</source><translation>Replacing undefined parameters</translation></message>
    <message><source>Update Parameter completed</source><translation>Update Parameter completed</translation></message>
    <message><source>Warning: Couldn&apos;t complete replacing undefined Parameters.</source><translation>Warning: Couldn&apos;t complete replacing undefined Parameters.</translation></message>
</context>
<context>
    <name>Installation::InstallUSBRawFiles</name>
    <message><source>Copying after second attempt: %1... OK</source><translation>Copying after second attempt: %1... OK</translation></message>
    <message><source>Copying from USB: %1... OK</source><translation>Copying from USB: %1... OK</translation></message>
    <message><source>Copying: %1... OK</source><translation>Copying: %1... OK</translation></message>
    <message><source>Failed to copy file from USB: %1</source><translation>Failed to copy file from USB: %1</translation></message>
    <message><source>Failed to copy file from: %1</source><translation>Failed to copy file from: %1</translation></message>
    <message><source>Existing file is the same as new file: %1</source><translation>Existing file is the same as new file: %1</translation></message>
    <message><source>Removing file: </source><translation>Removing file: </translation></message>
    <message><source>Create path: </source><translation>Create path: </translation></message>
    <message><source>Error: No SD-Card found (%1)</source><translation>Error: No SD-Card found (%1)</translation></message>
    <message><source>Error: No Software found on USB (%1)</source><translation>Error: No Software found on USB (%1)</translation></message>
    <message><source>Copy Files From: %1</source><translation>Copy Files From: %1</translation></message>
    <message><source>New software copied to display (%1)</source><translation>New software copied to display (%1)</translation></message>
    <message><source>Update Software Failed: %1</source><translation>Update Software Failed: %1</translation></message>
    <message><source>Error: No project found on SD card (%1)</source><translation>Error: No project found on SD card (%1)</translation></message>
    <message><source>Error: No Parameter found on USB (%1)</source><translation>Error: No Parameter found on USB (%1)</translation></message>
    <message><source>Copying: %1 -&gt; %2</source><translation>Copying: %1 -&gt; %2</translation></message>
    <message><source>Parameter Failed: %1</source><translation>Parameter Failed: %1</translation></message>
    <message><source>Error: No ConfigPLC File found on USB (%1)</source><translation>Error: No ConfigPLC File found on USB (%1)</translation></message>
    <message><source>ConfigPLC.cfg Failed: %1</source><translation>ConfigPLC.cfg Failed: %1</translation></message>
    <message><source>InstallFactoryData() %1</source><translation>InstallFactoryData() %1</translation></message>
    <message><source>Install: Data Failed: %1</source><translation>Install: Data Failed: %1</translation></message>
    <message><source>Error: Installation failed!</source><translation>Error: Installation failed!</translation></message>
    <message><source>Install Config</source><translation>Install Config</translation></message>
    <message><source>Install Factory Data:</source><translation>Install Factory Data:</translation></message>
    <message><source>Error: Update failed!</source><translation>Error: Update failed!</translation></message>
    <message><source>Update Parameters Ossirak %1</source><translation>Update Parameters Ossirak %1</translation></message>
    <message><source>Update Parameters Lintu %1</source><translation>Update Parameters Lintu %1</translation></message>
    <message><source>Update Parameters Bremsa %1</source><translation>Update Parameters Bremsa %1</translation></message>
    <message><source>Update Factory Data</source><translation>Update Factory Data</translation></message>
    <message><source>Update FactoryData successfully completed</source><translation>Update FactoryData successfully completed</translation></message>
    <message><source>Update Parameter successfully completed</source><translation>Update Parameter successfully completed</translation></message>
    <message><source>Update Parameter failed</source><translation>Update Parameter failed</translation></message>
    <message><source>Replace FactoryData successfully completed</source><translation>Replace FactoryData successfully completed</translation></message>
    <message><source>Replace FactoryData unsuccessful</source><translation>Replace FactoryData unsuccessful</translation></message>
</context>
<context>
    <name>Installation::InstallUSBEncrypted</name>
    <message><source>Transfering base machine package to temporary storage</source><translation>Transfering base machine package to temporary storage</translation></message>
    <message><source>Transfering base machine package to temporary storage failed</source><translation>Transfering base machine package to temporary storage failed</translation></message>
    <message><source>Extracting content from package</source><translation>Extracting content from package</translation></message>
    <message><source>Extracting content from package failed</source><translation>Extracting content from package failed</translation></message>
    <message><source>Extracting mType content from package failed</source><translation>Extracting mType content from package failed</translation></message>
    <message><source>File is empty %1</source><translation>File is empty %1</translation></message>
    <message><source>Existing file is the same as new file</source><translation>Existing file is the same as new file</translation></message>
    <message><source>Removed </source><translation>Removed </translation></message>
    <message><source>Failed to copied %1 to %2</source><translation>Failed to copied %1 to %2</translation></message>
    <message><source>Copied %1 to %2</source><translation>Copied %1 to %2</translation></message>
    <message><source>Machine type libraries not found</source><translation>Machine type libraries not found</translation></message>
    <message><source>Removing file / directories that are now included in library</source><translation>Removing file / directories that are now included in library</translation></message>
    <message><source>Machine type libraries couldn't be loaded</source><translation>Machine type libraries couldn't be loaded</translation></message>
    <message><source>Removing library</source><translation>Removing library</translation></message>
    <message><source>Removing file</source><translation>Removing file</translation></message>
    <message><source>Failed to remove file</source><translation>Failed to remove file</translation></message>
    <message><source>Removing empty directory</source><translation>Removing empty directory</translation></message>
    <message><source>Failed to remove directory</source><translation>Failed to remove directory</translation></message>
    <message><source>Install base content</source><translation>Install base content</translation></message>
    <message><source>Install mType content</source><translation>Install mType content</translation></message>
    <message><source>Extract parameters</source><translation>Extract parameters</translation></message>
    <message><source>Extract new parameters</source><translation>Extract new parameters</translation></message>
    <message><source>Updating parameters</source><translation>Updating parameters</translation></message>
    <message><source>Extracting files from %1 failed</source><translation>Extracting files from %1 failed</translation></message>
    <message><source>Target directory %1 not found</source><translation>Target directory %1 not found</translation></message>
    <message><source>Transfering machine type package to temporary storage failed</source><translation>Transfering machine type package to temporary storage failed</translation></message>
    <message><source>Transfering base machine package to temp folder...</source><translation>Transfering base machine package to temp folder...</translation></message>
    <message><source>Transfering machine type package to temporary storage...</source><translation>Transfering machine type package to temporary storage...</translation></message>
    <message><source>Reading mapping file</source><translation>Reading mapping file</translation></message>
    <message><source>Transfering machine type package to temporary storage</source><translation>Transfering machine type package to temporary storage</translation></message>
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
    <name>CHomeScreen</name>
    <message><source>Username</source><translation>Username</translation></message>
    <message><source>ExecuteSoftwareInstall</source><translation>Executing software installation</translation></message>
    <message><source>ExecuteSoftwareUpdate</source><translation>Executing software update</translation></message>
    <message><source>MachineType</source><translation>Machine type</translation></message>
    <message><source>Name</source><translation>Name</translation></message>
    <message><source>UnknownMachineNumber</source><translation>Unknown machine number</translation></message>
    <message><source>DependencyFileNotFound</source><translation>Dependency file not found</translation></message>
    <message><source>CouldNotReadDependencyFile</source><translation>Could not read the dependency file</translation></message>
    <message><source>NoValidImageAvailable</source><translation>No valid image available</translation></message>
    <message><source>RequiredVersion%1OrHigher</source><translation>Required version %1 or higher</translation></message>
    <message><source>InstallationNotPossible</source><translation>Installation not possible</translation></message>
    <message><source>Version%1IncompatibleWithMachineType</source><translation>Version %1 is incompatible with the machine type</translation></message>
    <message><source>LastValidVersion</source><translation>Last valid version</translation></message>
    <message><source>InstallationFailed</source><translation>Installation failed</translation></message>
    <message><source>InstallationSuccessfullyCompleted</source><translation>Installation successfully completed</translation></message>
    <message><source>UpdateFailed</source><translation>Update failed</translation></message>
    <message><source>UpdateSuccessfullyCompleted</source><translation>Update successfully completed</translation></message>
    <message><source>NoValidVersionOnUsb</source><translation>No valid version on the USB stick</translation></message>
    <message><source>Achtung! Maschinendaten werden überschrieben!</source><translation>Attention! The machine data will be overwritten!</translation></message>
    <message><source>ProgramFactoryWarningVorla</source><translation>The programs of the edge bander are replaced by the factory settings. Continue?</translation></message>
    <message><source>ProgramFactoryWarningLintu</source><translation>The programs of the saw are replaced by the factory settings. Continue?</translation></message>
    <message><source>ProgramFactoryWarningMilling</source><translation>The programs of the milling machine are replaced by the factory settings. Continue?</translation></message>
    <message><source>RestoreFactorySettingsFor</source><translation>Restore the factory settings for</translation></message>
    <message><source>Fräsertyp2</source><translation>cutter type R1</translation></message>
    <message><source>Fräsertyp1</source><translation>cutter type R3</translation></message>
    <message><source>Info</source><translation>Info</translation></message>
    <message><source>Information</source><translation>Information</translation></message>
    <message><source>FileSystemIsCorrupt</source><translation>The file system is corrupt</translation></message>
    <message><source>USBNotFound</source><translation>No USB stick found</translation></message>
    <message><source>Backup is done successfully</source><translation>Backup is done successfully</translation></message>
    <message><source>Please perform an update only if the software can be restored to the current condition.</source><translation>Please perform an update only if the software can be restored to the current condition.</translation></message>
    <message><source>Please perform an update only if the machine can be restored to the current condition.</source><translation>Please perform an update only if the machine can be restored to the current condition.</translation></message>
    <message><source>AboutDlgHeader</source><translation>Information</translation></message>
    <message><source>AccessDenied</source><translation>Access denied</translation></message>
    <message><source>Assembly</source><translation>Assembly</translation></message>
    <message><source>Buttons are enabled after a backup has been created</source><translation>The keys are enabled once a backup has been created</translation></message>
    <message><source>CheckDifferencesManually</source><translation>Check the differences by hand</translation></message>
    <message><source>CheckParameters</source><translation>Check parameters</translation></message>
    <message><source>CheckParametersFailed</source><translation>The parameter check failed</translation></message>
    <message><source>CheckParametersFinished</source><translation>The parameter check is finished</translation></message>
    <message><source>Close Application</source><translation>Close the application</translation></message>
    <message><source>CopyingFilesFrom%1To%2</source><translation>Copying files from %1 to %2</translation></message>
    <message><source>CouldNotDeleteMachineAlarms</source><translation>The machine alarms could not be deleted</translation></message>
    <message><source>CouldNotStopPlc</source><translation>The PLC could not be stopped</translation></message>
    <message><source>Default on USB</source><translation>Default on the USB stick</translation></message>
    <message><source>DeleteConfig</source><translation>Delete configuration</translation></message>
    <message><source>DeleteOldApplication</source><translation>Delete old application</translation></message>
    <message><source>DeletedMachineAlarms</source><translation>Machine alarms deleted</translation></message>
    <message><source>DeletetionNotPossible</source><translation>Deletion not possible</translation></message>
    <message><source>DirectoryNotFound</source><translation>Folder not found</translation></message>
    <message><source>Error</source><translation>Error</translation></message>
    <message><source>Factory settings</source><translation>Factory settings</translation></message>
    <message><source>FileNotFound</source><translation>File not found</translation></message>
    <message><source>Finished</source><translation>Finished</translation></message>
    <message><source>Functions</source><translation>Functions</translation></message>
    <message><source>No Software or invalid version on USB</source><translation>No software or an invalid version on the USB stick</translation></message>
    <message><source>On machine</source><translation>On the machine</translation></message>
    <message><source>ParameterMismatchesFound</source><translation>Parameter differences found</translation></message>
    <message><source>PlcStopped</source><translation>PLC stopped</translation></message>
    <message><source>ProcessCompletedRestartNow</source><translation>The process is complete. Restart now?</translation></message>
    <message><source>RemovedFile</source><translation>File removed</translation></message>
    <message><source>RemovingFile</source><translation>Removing file</translation></message>
    <message><source>RemovingFilesFromDirectory</source><translation>Removing the files of the folder</translation></message>
    <message><source>Service</source><translation>Service</translation></message>
    <message><source>StoppingThePlc</source><translation>Stopping the PLC</translation></message>
    <message><source>Success</source><translation>Success</translation></message>
    <message><source>TerminatingPlcClient</source><translation>Ending the PLC client</translation></message>
    <message><source>UnplugUsb</source><translation>Unplug the USB stick</translation></message>
    <message><source>UpdateImageBeforeToAvoidProblems</source><translation>Update the panel image first to avoid problems</translation></message>
    <message><source>UpdatingCodesys</source><translation>Updating the PLC runtime</translation></message>
    <message><source>Version</source><translation>Version</translation></message>
    <message><source>WaitingForPLC</source><translation>Waiting for the PLC</translation></message>
</context>
<context>
    <name>AskRadiusPopup</name>
    <message><source>Cancel</source><translation>Cancel</translation></message>
    <message><source>Welchen Fraesetyp im Kombifraesaggregat verwenden Sie?</source><translation>Which cutter type do you use in the combination milling unit?</translation></message>
</context>
<context>
    <name>StartUpScreen</name>
    <message><source>Change Language</source><translation>Change language</translation></message>
</context>
<context>
    <name>Update</name>
    <message><source>Back</source><translation>Back</translation></message>
</context>
<context>
    <name>UpdateFunktionen</name>
    <message><source>Backup process currently active. Please wait!</source><translation>Backup in progress. Please wait!</translation></message>
    <message><source>CheckParameters</source><translation>Check parameters</translation></message>
    <message><source>ClearInformationList</source><translation>Clear the information list</translation></message>
    <message><source>Code</source><translation>Code</translation></message>
    <message><source>CreateBackup</source><translation>Create backup</translation></message>
    <message><source>DeleteAlarms</source><translation>Delete alarms</translation></message>
    <message><source>DeleteConfig</source><translation>Delete configuration</translation></message>
    <message><source>DeleteOldApplication</source><translation>Delete old application</translation></message>
    <message><source>DisplaySize</source><translation>Display size</translation></message>
    <message><source>Explorer</source><translation>File explorer</translation></message>
    <message><source>Factory settings</source><translation>Factory settings</translation></message>
    <message><source>Function</source><translation>Function</translation></message>
    <message><source>Install</source><translation>Install</translation></message>
    <message><source>IpAddress</source><translation>IP address</translation></message>
    <message><source>MachineType</source><translation>Machine type</translation></message>
    <message><source>OK</source><translation>OK</translation></message>
    <message><source>PLC</source><translation>PLC</translation></message>
    <message><source>Programs</source><translation>Programs</translation></message>
    <message><source>Restart Machine</source><translation>Restart machine</translation></message>
    <message><source>ServiceInformations</source><translation>Service information</translation></message>
    <message><source>Stop</source><translation>Stop</translation></message>
    <message><source>Update</source><translation>Update</translation></message>
    <message><source>Update process currently active. Please wait!</source><translation>Update in progress. Please wait!</translation></message>
</context>
<context>
    <name>UpdateTabellen</name>
    <message><source>Error</source><translation>Error</translation></message>
    <message><source>Information</source><translation>Information</translation></message>
</context>
<context>
    <name>UpdateUser</name>
    <message><source>MachineNumber</source><translation>Machine number</translation></message>
    <message><source>SoftwareVersion</source><translation>Software version</translation></message>
</context>
<context>
    <name>UserLogin</name>
    <message><source>InvalidUsernameOrPassword</source><translation>Invalid user name or password</translation></message>
    <message><source>OK</source><translation>OK</translation></message>
    <message><source>Password</source><translation>Password</translation></message>
    <message><source>Required</source><translation>Required</translation></message>
    <message><source>TechnicianName</source><translation>Technician name</translation></message>
    <message><source>TechnicianNameNotEnoughCharacters</source><translation>The technician name is too short</translation></message>
    <message><source>User Group</source><translation>User group</translation></message>
</context>
<context>
    <name>ParameterUtil::CParameterCompare</name>
    <message><source>DirNotFound</source><translation>Folder not found</translation></message>
    <message><source>FileNotFound</source><translation>File not found</translation></message>
    <message><source>InsufficientParameterFile</source><translation>The parameter file is incomplete</translation></message>
    <message><source>NoFilesFoundInThisDirectory %1</source><translation>No files found in the folder %1</translation></message>
</context>
</TS>
