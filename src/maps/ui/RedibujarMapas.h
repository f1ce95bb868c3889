#pragma once
// "Redibujar mapas": the map documents and cartography sheets drawn again
// from the database's cartography (maps/RedibujoMapas.h) with a progress
// bar over `padre`; then every open map reloads its document, and a box says
// what was drawn. An import of cartography calls it once it has committed.
// Raises ErrorAplicacion when the documents cannot be drawn (they stay as
// they were).

class QWidget;

void redibujarMapas(QWidget* padre);
