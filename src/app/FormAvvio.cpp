/*
 * Shows the opening window and leads on to the main menu. The constructor builds the labels and
 * the button, while Attiva applies what depends on the current profile, so colours are read afresh
 * at each activation. The event filter keeps the button's picture in step with the button's size.
 * Both a click and a close request end in BottoneAvvio_Click, which closes this window only if the
 * navigator reports success.
 */
#include "app/FormAvvio.h"

#include "app/FormInfo.h"
#include "core/Stato.h"
#include "core/Titolo.h"
#include "ui/Colori.h"
#include "ui/Navigatore.h"
#include "ui/clsResize.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QToolButton>

// The art is compiled into the core library, whose unreferenced objects the linker drops.
static void CaricaArte() {
    // The macro declares a function of the global namespace, so this helper must stay outside the
    // anonymous namespace below.
    Q_INIT_RESOURCE(app);
}

namespace {

// The art is drawn in SVG; a build without Qt's SVG module (Windows) carries it pre-rendered.
QIcon Arte(QLatin1String nome) {
#ifdef LUMETRA_ARTE_PNG
    return QIcon(QStringLiteral(":/app/%1.png").arg(nome));
#else
    return QIcon(QStringLiteral(":/app/%1.svg").arg(nome));
#endif
}

QFont FontComic(double punti, bool grassetto) {
    QFont f(QStringLiteral("Comic Sans MS"));
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    return f;
}

} // namespace

FormAvvio::FormAvvio(StatoApplicazione& s) : Schermo(s, 8760, 6675) {
    setObjectName(QStringLiteral("FormAvvio"));
    setWindowTitle(TitoloEsercizi());
    // Comes before the first call to Arte, whose ":/app/" paths resolve only once the resources
    // are registered.
    CaricaArte();
    // Every window of the program shows the program's icon.
    QApplication::setWindowIcon(Arte(QLatin1String("icona")));

    static const char* const Testi[3] = {"Esercizi per la lumetra", "07 novembre 2004", ""};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QString::fromUtf8(Testi[i]), Area());
        l->setObjectName(QStringLiteral("Label2_%1").arg(i));
        l->setAccessibleName(l->text());
        l->setWordWrap(true);
        Label2[i] = l;
    }
    Label2[0]->setFont(FontComic(48, true));
    Label2[0]->setAlignment(Qt::AlignCenter);
    // Design units: 240 on the left, 8280 of width and 240 on the right make up the 8760 of the
    // window, so the title is centred.
    PosizionaControllo(Label2[0], 240, 360, 8280, 2160);
    Label2[1]->setFont(FontComic(12, false));
    Label2[1]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    PosizionaControllo(Label2[1], 240, 2640, 8280, 480);
    Label2[2]->setFont(FontComic(12, false));
    Label2[2]->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    // Without wrapping, the credits break only at their own line breaks.
    Label2[2]->setWordWrap(false);
    PosizionaControllo(Label2[2], 360, 4320, 5160, 2115);

    BottoneAvvio = new QToolButton(Area());
    BottoneAvvio->setObjectName(QStringLiteral("BottoneAvvio"));
    BottoneAvvio->setText(QStringLiteral("Avvio"));
    BottoneAvvio->setAccessibleName(BottoneAvvio->text());
    BottoneAvvio->setFont(FontComic(18, true));
    BottoneAvvio->setIcon(Arte(QLatin1String("avvio")));
    BottoneAvvio->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    BottoneAvvio->setAutoRaise(false);
    // The filter is in place before the button gets its position and size, so the first resize
    // sets the icon size too.
    BottoneAvvio->installEventFilter(this);
    PosizionaControllo(BottoneAvvio, 5880, 3480, 2400, 2400);
    connect(BottoneAvvio, &QToolButton::clicked, this, &FormAvvio::BottoneAvvio_Click);

    // Load: the credits are filled at activation.
    Label2[2]->clear();
    PreparaLayout();
}

bool FormAvvio::eventFilter(QObject* oggetto, QEvent* evento) {
    // The picture fills the button above its caption at any size of the screen.
    if (oggetto == BottoneAvvio && evento->type() == QEvent::Resize) {
        // For a button of 160 by 160 pixels with a caption 30 high, the width allows 144 and the
        // height 106, so the picture is 106 square. On a very small button it stays at 16.
        const int testo = BottoneAvvio->fontMetrics().height();
        const int lato =
            std::max(16, std::min(BottoneAvvio->width() - 16, BottoneAvvio->height() - testo - 24));
        BottoneAvvio->setIconSize(QSize(lato, lato));
    }
    // The resize is only observed, not consumed, and goes on to the base class.
    return Schermo::eventFilter(oggetto, evento);
}

void FormAvvio::Attiva() {
    OccupaSchermo();
    ImpostaSfondo(Colori::DaBGR(stato.ProfiloUtente.ColoreSfondo));
    const QColor testo = Colori::DaBGR(stato.ProfiloUtente.ColoreFont);
    for (QLabel* l : Label2) {
        // Changing a copy of the label's palette leaves its other colour roles as they were.
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, testo);
        l->setPalette(p);
    }
    Label2[2]->setText(Crediti::PrimoCredito() + QStringLiteral("\n\n") + Crediti::SecondoCredito());
    // The accessible name does not follow the text by itself, so it is set again after each
    // change.
    Label2[2]->setAccessibleName(Label2[2]->text());
    stato.EserciziEseguiti.NumeroEsercizi = 0;
}

// Closed from the window system: on to the menu, as "Avvio".
void FormAvvio::ChiusuraRichiesta() {
    BottoneAvvio_Click();
}

QWidget* FormAvvio::PrimoControllo() const {
    return BottoneAvvio;
}

void FormAvvio::BottoneAvvio_Click() {
    if (stato.navigatore().Mostra(Schermata::Menu)) close();
}
