#pragma once
// Fills the foundation's language table (base/languagemakers.h) with the one
// text-input object of each class; the program does it at start-up, before it
// reads the client configuration.
void InstallLanguageMakers();
