#include "Emblemas.h"
void generarEmblemas(const QString&) {}
