#pragma once

namespace quill
{

// Gives the program its name, its version and its desktop ID before the
// application object exists. The name is the class of its windows
// (StartupWMClass in the launcher), and the desktop ID ties them to the
// launcher, so desktops show its icon and group its windows under it.
void SetApplicationIdentity();

} // namespace quill
