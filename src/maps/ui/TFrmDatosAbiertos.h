#pragma once
// "Exportar datos abiertos...": asks where the bulk open data goes and
// writes it there with a progress window, then says where it is.

class QWidget;

void exportarDatosAbiertos(QWidget* padre);
