/*
 * Registers TranslationObject with Qt's meta-type system under its plain name.
 */
#include "hmi_commonsource/Backend/Misc/translationobject.h"

void TranslationObject::registerMetaType()
{
    qRegisterMetaType<TranslationObject>("TranslationObject");
}
