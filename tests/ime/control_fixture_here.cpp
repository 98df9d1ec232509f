// The input-method tests run a daemon of their own, so the process that asks
// for the desktop's input method is theirs alone (a program of their own);
// their windows stand on the control tests' fixture, compiled here too (the
// control tests' unity batches hold that source for their own program only).
#include "ui/controls/control_fixture.cpp"
