#pragma once
// The Arabic text-input object: behaves as the base object.
#include "ui/language.h"

class CLanguageARB : public CLanguage {};
