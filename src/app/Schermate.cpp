// The screens of the program. Each is added here once it exists.
#include "app/Navigatore.h"
#include "app/Stato.h"

#if __has_include("app/FormAvvio.h")
#include "app/FormAvvio.h"
#define HA_FORM_AVVIO
#endif
#if __has_include("app/FormMenu.h")
#include "app/FormMenu.h"
#define HA_FORM_MENU
#endif
#if __has_include("app/FormInfo.h")
#include "app/FormInfo.h"
#define HA_FORM_INFO
#endif
#if __has_include("exercises/letters/Form1.h")
#include "exercises/letters/Form1.h"
#define HA_FORM1
#endif
#if __has_include("exercises/groups/Form2.h")
#include "exercises/groups/Form2.h"
#define HA_FORM2
#endif
#if __has_include("exercises/reading/Form3.h")
#include "exercises/reading/Form3.h"
#define HA_FORM3
#endif
#if __has_include("profile/FormConfigura.h")
#include "profile/FormConfigura.h"
#define HA_FORM_CONFIGURA
#endif
#if __has_include("records/FormReport.h")
#include "records/FormReport.h"
#define HA_FORM_REPORT
#endif

// Each __has_include test above defines an HA_ macro when the screen's header is there, and the
// macro compiles the matching registration. A screen whose header is absent thus causes no build
// error: it has no factory here, and Navigatore::Mostra returns nullptr for a screen it finds no
// factory for. With no header at all the body is empty but for the cast of n, which keeps the
// parameter from being reported as unused.
void RegistraSchermate(Navigatore& n) {
#ifdef HA_FORM_AVVIO
    // Registering creates no screen: the lambda runs when Mostra calls it, and makes a new object
    // each time. It must come from new, because Mostra sets WA_DeleteOnClose on it.
    n.Registra(Schermata::Avvio, [](StatoApplicazione& s) { return new FormAvvio(s); });
#endif
#ifdef HA_FORM_MENU
    n.Registra(Schermata::Menu, [](StatoApplicazione& s) { return new FormMenu(s); });
#endif
#ifdef HA_FORM_INFO
    n.Registra(Schermata::Info, [](StatoApplicazione& s) { return new FormInfo(s); });
#endif
#ifdef HA_FORM1
    n.Registra(Schermata::Form1, [](StatoApplicazione& s) { return new Form1(s); });
#endif
#ifdef HA_FORM2
    n.Registra(Schermata::Form2, [](StatoApplicazione& s) { return new Form2(s); });
#endif
#ifdef HA_FORM3
    n.Registra(Schermata::Form3, [](StatoApplicazione& s) { return new Form3(s); });
#endif
#ifdef HA_FORM_CONFIGURA
    n.Registra(Schermata::Configura, [](StatoApplicazione& s) { return new FormConfigura(s); });
#endif
#ifdef HA_FORM_REPORT
    n.Registra(Schermata::Report, [](StatoApplicazione& s) { return new FormReport(s); });
#endif
    (void)n;
}
