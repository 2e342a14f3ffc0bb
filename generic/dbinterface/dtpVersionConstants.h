#pragma once
// How the plug-in identifies itself to the server; a release changes both together.

// Compared part by part with the interface version the authentication service reports.
inline constexpr char kVORNInterfaceVersion[] = "8.13.0";
// Compared with the build stamp the server publishes for the plug-in, and with the build date
// of the user-interface plug-in.
inline constexpr char kVORNBuildDate[] = "Tue Apr 06 09:20:35 CEST 2021";
