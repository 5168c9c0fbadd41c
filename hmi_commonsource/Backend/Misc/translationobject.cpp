#include "translationobject.h"

void TranslationObject::registerMetaType()
{
    qRegisterMetaType<TranslationObject>("TranslationObject");
}
