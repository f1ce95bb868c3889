#pragma once
// The main window: a welcome picture first, then, after "Cerrar y mostrar
// menú", the institute's picture beside seven picture buttons. The menu bar
// reaches every screen; each button runs the handler of its menu item. Every
// screen opens modally over this window (see abrirPantalla).

#include <QMainWindow>
#include <QPointer>

class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class TImagen;
class TtfXPButton;

class TFrmPrincipal : public QMainWindow {
    Q_OBJECT
  public:
    explicit TFrmPrincipal(QWidget* padre = nullptr);

    // Handlers of the menu items (the picture buttons run the same ones). A
    // screen's handler is defined by its line in TFrmPrincipal.cpp; until then
    // its item and button stay disabled.
    void PorSeccin1Click();
    void ConcentradodeResultados1Click();
    void ComparativodeResultados1Click();
    void PorSeccin2Click();
    void MapadeResultados1Click();
    void InformacinGeoelectoral1Click();
    void Volatilidad1Click();
    void SeccionesGanadas1Click();
    void SeccionesCambiaron1Click();
    void RentabilidadPartidaria1Click();
    void AtlasElectoral1Click();
    void ExportarDatosAbiertos1Click();
    void PerfildelCiudadano1Click();
    void PerfildelElector1Click();
    void Electores1Click();
    void DelegadosySubdelegados1Click();
    void Acercade1Click();
    void ImportarCartografia1Click();
    void RedibujarMapas1Click();
    void Salir1Click();

    void BtnCerrarClick();

  protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

  private:
    // Creates screen T over this window, runs it modally and destroys it when
    // it returns, also when an error escapes.
    template <typename T>
    void abrirPantalla();
    QPointer<QWidget> pantallaAbierta_;  // the screen running, if any

    void FormShow();
    void crearMenus();
    void crearPaneles();
    void enlazarBotones();
    void enlazarPantallas();
    QMenu* menu(const QString& nombre, const QString& titulo);
    QAction* item(QMenu* menu, const QString& nombre, const QString& texto);
    QAction* separador(QMenu* menu, const QString& nombre);

    QMenuBar* MainMenu1;
    QMenu* ResultadosElectorales1;
    QAction* PorSeccin1;
    QAction* ConcentradodeResultados1;
    QAction* ComparativodeResultados1;
    QAction* PorSeccin2;
    QAction* MapadeResultados1;
    QAction* InformacinGeoelectoral1;
    QMenu* AnlisisElectorales1;
    QAction* Volatilidad1;
    QAction* N3;
    QAction* SeccionesGanadas1;
    QAction* SeccionesCambiaron1;
    QAction* N2;
    QAction* PadrnPRI1;
    QAction* RentabilidadPartidaria1;
    QAction* N4;
    QAction* AtlasElectoral1;
    QAction* ExportarDatosAbiertos1;
    QMenu* AnlisisdelCiudadano1;
    QAction* PerfildelCiudadano1;
    QAction* PerfildelElector1;
    QMenu* Catlogos1;
    QAction* Electores1;
    QAction* DelegadosySubdelegados1;
    QMenu* Sistema1;
    QAction* Acercade1;
    QAction* ImportarCartografia1;
    QAction* RedibujarMapas1;
    QAction* N1;
    QAction* Salir1;

    QWidget* Pleyenda;
    TImagen* Image1;
    QWidget* Panel1;
    QPushButton* BtnCerrar;
    TImagen* ImgKTV;
    QWidget* PMenu;
    TtfXPButton* tfXPButton1;
    TtfXPButton* tfXPButton2;
    TtfXPButton* tfXPButton3;
    TtfXPButton* tfXPButton4;
    TtfXPButton* tfXPButton5;
    TtfXPButton* tfXPButton6;
    TtfXPButton* tfXPButton7;

    bool yaMostrada_ = false;
};
