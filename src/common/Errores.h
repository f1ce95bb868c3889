#pragma once
// Errors that end the running handler. A handler connected through
// `conectar` (services/Guardia.h) catches them and shows their text in an
// error box; the window stays open and the program keeps running.

#include <QString>
#include <stdexcept>

class ErrorAplicacion : public std::runtime_error {
public:
    explicit ErrorAplicacion(const QString& mensaje)
        : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje) {}
    const QString& mensaje() const { return mensaje_; }

private:
    QString mensaje_;
};

// A failed connection or statement; the text is the server's message.
class ErrorBaseDatos : public ErrorAplicacion {
public:
    using ErrorAplicacion::ErrorAplicacion;
};

// The user ended a wait for the server ("Cancelar"): the statement did not
// end, so the screens' failure paths take it as any failed statement, and
// the handler stops without an error box.
class ErrorCancelada : public ErrorBaseDatos {
public:
    ErrorCancelada() : ErrorBaseDatos(QStringLiteral("Cancelado por el usuario.")) {}
};

// A field value that cannot be read in the asked type ("N.C." as an integer).
class ErrorConversion : public ErrorAplicacion {
public:
    using ErrorAplicacion::ErrorAplicacion;
};

// A file that cannot be read or written.
class ErrorArchivo : public ErrorAplicacion {
public:
    using ErrorAplicacion::ErrorAplicacion;
};
