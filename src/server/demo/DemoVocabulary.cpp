/*
 * Holds the fixed tables the demo data is drawn from, each as a read-only list inside its own
 * accessor. Tables refer to one another by text code and not by pointer: a part type names its
 * brands and its subcategory, a brand its supplier, a subcategory its main category and a region
 * its branch. The compiler checks none of these links, so a code changed in one table has to be
 * changed in the tables that use it. Each list is built on the first call of its accessor and then
 * lives until the program ends, so the accessors can be called in any order.
 */
#include "server/demo/DemoVocabulary.h"
#include <cstring>

namespace kv::server::demo::vocabulary {

// The code is the key that Brand::supplier repeats, and every row here is named by at least one
// brand. Removing or renumbering a row leaves those brands pointing at a supplier that does not
// exist.
const std::vector<Supplier>& suppliers()
{
    // A function-local static is initialised once, even when several threads make the first call
    // together. The last number of a row is the lead time in days, from 3 to 21.
    static const std::vector<Supplier> list = {
        {"320.01.001", "BOSCH SANAYİ VE TİCARET A.Ş.", "İSTANBUL", "0216 432 00 00", 7},
        {"320.01.002", "VALEO OTOMOTİV DAĞITIM A.Ş.", "BURSA", "0224 270 30 00", 10},
        {"320.01.003", "MANN+HUMMEL FİLTRE SAN. VE TİC. LTD. ŞTİ.", "İSTANBUL", "0212 705 60 00", 7},
        {"320.01.004", "MAHLE AFTERMARKET TÜRKİYE LTD. ŞTİ.", "İZMİR", "0232 328 40 00", 10},
        {"320.01.005", "ZF SERVICES TÜRK SAN. VE TİC. A.Ş.", "İSTANBUL", "0216 457 10 00", 14},
        {"320.01.006", "SCHAEFFLER OTOMOTİV YEDEK PARÇA A.Ş.", "İSTANBUL", "0212 275 41 00", 14},
        {"320.01.007", "SKF TÜRK SANAYİ VE TİCARET LTD. ŞTİ.", "İSTANBUL", "0216 571 23 00", 10},
        {"320.01.008", "BİLSTEİN GROUP OTOMOTİV DIŞ TİC. LTD. ŞTİ.", "İSTANBUL", "0212 444 32 00", 21},
        {"320.01.009", "ANADOLU OTO İTHALAT VE DAĞITIM A.Ş.", "İSTANBUL", "0216 365 77 00", 21},
        {"320.01.010", "MUTLU AKÜ VE MALZEMELERİ SAN. A.Ş.", "İSTANBUL", "0212 562 51 00", 3},
        {"320.01.011", "YAĞSAN MADENİ YAĞ DAĞITIM LTD. ŞTİ.", "KOCAELİ", "0262 751 18 00", 3},
    };
    // Returned by reference, so callers share one list. The strings are literals, which is why a
    // bare pointer such as DemoProduct::supplier can keep pointing at one without owning it.
    return list;
}

// Brand names act as keys: partTypes() repeats them in its code formats and brand() finds the row
// again. Every brand listed here has at least one format there, and a new one needs the same or no
// part type will refer to it.
const std::vector<Brand>& brands()
{
    // The price factors run from 0.80 to 1.25, with 1.00 as the neutral value: 1.10 on a range of
    // 650 to 2400 means 715 to 2640. The closing prefixes are three letters long and differ from
    // brand to brand, so a new row needs one that is not taken. One of them, FLT, is also a main
    // category code, so a prefix alone does not show which table it comes from.
    static const std::vector<Brand> list = {
        {"BOSCH", "Robert Bosch GmbH", "ALMANYA", "320.01.001", Euro, 1.10, "BSH"},
        {"VALEO", "Valeo SA", "FRANSA", "320.01.002", Euro, 1.05, "VAL"},
        {"MANN-FILTER", "Mann+Hummel GmbH", "ALMANYA", "320.01.003", Euro, 1.10, "MNF"},
        {"MAHLE", "Mahle GmbH", "ALMANYA", "320.01.004", Euro, 1.05, "MAH"},
        {"FILTRON", "Filtron (Mann+Hummel)", "POLONYA", "320.01.003", Euro, 0.80, "FLT"},
        {"SACHS", "ZF Friedrichshafen AG - Sachs", "ALMANYA", "320.01.005", Euro, 1.15, "SAC"},
        {"LEMFÖRDER", "ZF Friedrichshafen AG - Lemförder", "ALMANYA", "320.01.005", Euro, 1.15, "LMF"},
        {"TRW", "ZF Friedrichshafen AG - TRW", "ALMANYA", "320.01.005", Euro, 1.05, "TRW"},
        {"LUK", "Schaeffler AG - LuK", "ALMANYA", "320.01.006", Euro, 1.15, "LUK"},
        {"FAG", "Schaeffler AG - FAG", "ALMANYA", "320.01.006", Euro, 1.10, "FAG"},
        {"SKF", "AB SKF", "İSVEÇ", "320.01.007", Euro, 1.10, "SKF"},
        {"FEBI", "Ferdinand Bilstein GmbH - febi", "ALMANYA", "320.01.008", Euro, 0.90, "FEB"},
        {"BILSTEIN", "Ferdinand Bilstein GmbH", "ALMANYA", "320.01.008", Euro, 1.25, "BIL"},
        {"NGK", "NGK Spark Plug Co.", "JAPONYA", "320.01.009", Dollar, 1.00, "NGK"},
        {"DENSO", "Denso Corporation", "JAPONYA", "320.01.009", Dollar, 1.05, "DNS"},
        {"GATES", "Gates Corporation", "ABD", "320.01.009", Dollar, 1.00, "GTS"},
        {"DAYCO", "Dayco Europe", "İTALYA", "320.01.009", Euro, 0.90, "DAY"},
        {"BREMBO", "Brembo S.p.A.", "İTALYA", "320.01.009", Euro, 1.20, "BRM"},
        {"FERODO", "Federal-Mogul - Ferodo", "İNGİLTERE", "320.01.009", Euro, 0.95, "FER"},
        {"TEXTAR", "TMD Friction - Textar", "ALMANYA", "320.01.009", Euro, 1.05, "TXT"},
        {"DELPHI", "Delphi Technologies", "ABD", "320.01.009", Dollar, 0.90, "DLP"},
        {"KYB", "KYB Corporation", "JAPONYA", "320.01.009", Dollar, 1.00, "KYB"},
        {"MONROE", "Tenneco - Monroe", "BELÇİKA", "320.01.009", Euro, 0.95, "MON"},
        {"ELRING", "ElringKlinger AG", "ALMANYA", "320.01.009", Euro, 1.00, "ELR"},
        {"VICTOR REINZ", "Dana - Victor Reinz", "ALMANYA", "320.01.009", Euro, 0.95, "VRZ"},
        {"NISSENS", "Nissens A/S", "DANİMARKA", "320.01.009", Euro, 0.90, "NIS"},
        {"VARTA", "Clarios - Varta", "ALMANYA", "320.01.009", Lira, 1.15, "VRT"},
        {"MUTLU", "Mutlu Akü", "TÜRKİYE", "320.01.010", Lira, 0.90, "MTL"},
        {"CASTROL", "Castrol", "İNGİLTERE", "320.01.011", Lira, 1.10, "CST"},
        {"SHELL", "Shell", "HOLLANDA", "320.01.011", Lira, 1.05, "SHL"},
        {"MOBIL", "ExxonMobil - Mobil", "ABD", "320.01.011", Lira, 1.05, "MBL"},
        {"PETROL OFİSİ", "Petrol Ofisi", "TÜRKİYE", "320.01.011", Lira, 0.85, "POF"},
    };
    return list;
}

// Looks a brand up by its exact name, walking the list from the start. The name must be a valid
// null-terminated string, because strcmp reads it unchecked. The result points into the static
// list, so it stays valid and must not be deleted.
const Brand* brand(const char* name)
{
    // The loop variable has to be a reference: with a copy, the address returned below would
    // belong to a local that is gone. strcmp compares the text, since two equal literals need not
    // share one address.
    for (const Brand& candidate : brands())
        if (std::strcmp(candidate.name, name) == 0)
            return &candidate;
    // An unknown name ends here, as does one that differs only in case or in a Turkish letter, so
    // callers need to test for null before using the result.
    return nullptr;
}

// One row for each kind of part, tied to subCategories() by code and not by name. The names may
// differ: the row under MTR.03 is called "Kanallı V Kayışı" while its subcategory is "Kayışlar".
// The two lists hold the same 30 codes, so a new part type under a new code needs a row in both.
const std::vector<PartType>& partTypes()
{
    // Values are matched to fields by position, so swapping two neighbouring numbers still
    // compiles. After the formats come low price, high price, minimum order and box quantity; the
    // low price stays below the high one and the box is a whole multiple of the minimum order, as
    // with 4 and 40. In a format only '#' and '@' vary: "0 986 494 ###" has 1000 possible codes,
    // but "BKR#E-11" only 10. Formats such as "#####" serve several part types, so a filled code
    // can repeat across them. The three rows ending in false have 3 x 4, 5 x 3 and 5 x 4 variant
    // and brand pairs: 12, 15 and 20.
    static const std::vector<PartType> list = {
        {"Yağ Filtresi", "FLT.01", "ADET", {},
         {{"BOSCH", "0 451 103 ###"}, {"BOSCH", "F 026 407 ###"}, {"MANN-FILTER", "W ###/##"},
          {"MANN-FILTER", "HU ###/# x"}, {"MAHLE", "OC ###"}, {"MAHLE", "OX ###D"}, {"FILTRON", "OP ###"},
          {"FEBI", "#####"}},
         140, 520, 1, 24, true},
        {"Hava Filtresi", "FLT.02", "ADET", {},
         {{"BOSCH", "F 026 400 ###"}, {"MANN-FILTER", "C ####/#"}, {"MAHLE", "LX ####"}, {"FILTRON", "AP ###/#"}},
         180, 650, 1, 12, true},
        {"Yakıt Filtresi", "FLT.03", "ADET", {},
         {{"BOSCH", "F 026 402 ###"}, {"MANN-FILTER", "WK ###/# x"}, {"MAHLE", "KL ###D"},
          {"DELPHI", "HDF###"}, {"FILTRON", "PP ###/#"}},
         260, 1150, 1, 12, true},
        {"Polen Filtresi", "FLT.04", "ADET", {},
         {{"BOSCH", "1 987 432 ###"}, {"MANN-FILTER", "CU ####"}, {"MANN-FILTER", "CUK ####"},
          {"MAHLE", "LA ###"}, {"FILTRON", "K ####"}},
         150, 560, 1, 20, true},
        {"Fren Balatası", "FRN.01", "TAKIM", {"Ön", "Arka"},
         {{"BOSCH", "0 986 494 ###"}, {"TRW", "GDB####"}, {"BREMBO", "P ## ###"}, {"FERODO", "FDB####"},
          {"TEXTAR", "23#####"}, {"DELPHI", "LP####"}},
         650, 2400, 1, 10, true},
        {"Fren Diski", "FRN.02", "ADET", {"Ön", "Arka"},
         {{"BREMBO", "09.@###.##"}, {"TRW", "DF####"}, {"BOSCH", "0 986 479 ###"}, {"FEBI", "#####"},
          {"TEXTAR", "92######"}},
         950, 3600, 2, 2, true},
        {"Fren Kampanası", "FRN.03", "ADET", {"Arka"},
         {{"BREMBO", "14.@###.##"}, {"TRW", "DB####"}, {"FEBI", "#####"}},
         900, 2800, 2, 2, true},
        {"Fren Hidroliği", "FRN.04", "ADET", {"DOT 4 0,5 Lt", "DOT 4 1 Lt", "DOT 5.1 1 Lt"},
         {{"BOSCH", "1 987 479 ###"}, {"TRW", "PFB###"}, {"FEBI", "#####"}, {"BREMBO", "L 04 0##"}},
         180, 650, 1, 24, false},
        {"Debriyaj Seti", "DBR.01", "SET", {},
         {{"VALEO", "826###"}, {"SACHS", "3000 951 ###"}, {"LUK", "6## #### ##"}},
         3600, 12500, 1, 1, true},
        {"Debriyaj Rulmanı", "DBR.02", "ADET", {},
         {{"SACHS", "3151 ### ###"}, {"SKF", "VKC ####"}, {"VALEO", "804###"}, {"LUK", "500 0### ##"}},
         750, 2600, 1, 1, true},
        {"Çift Kütleli Volan", "DBR.03", "ADET", {},
         {{"LUK", "415 0### 10"}, {"SACHS", "2294 ### ###"}, {"VALEO", "836###"}},
         9500, 29000, 1, 1, true},
        {"Amortisör", "SUS.01", "ADET", {"Ön Sağ", "Ön Sol", "Arka"},
         {{"SACHS", "### ###"}, {"KYB", "######"}, {"MONROE", "G####"}, {"BILSTEIN", "##-######"}},
         1500, 6200, 1, 1, true},
        {"Salıncak", "SUS.02", "ADET", {"Ön Sağ", "Ön Sol"},
         {{"LEMFÖRDER", "##### 01"}, {"TRW", "JTC####"}, {"FEBI", "#####"}, {"DELPHI", "TC####"}},
         950, 3600, 1, 1, true},
        {"Rotil", "SUS.03", "ADET", {"Sağ", "Sol"},
         {{"LEMFÖRDER", "##### 01"}, {"TRW", "JBJ###"}, {"FEBI", "#####"}, {"DELPHI", "TC####"}},
         380, 1250, 1, 1, true},
        {"Rot Başı", "SUS.04", "ADET", {"Sağ", "Sol"},
         {{"LEMFÖRDER", "##### 01"}, {"TRW", "JTE####"}, {"FEBI", "#####"}},
         320, 1150, 1, 1, true},
        {"Z Rot", "SUS.05", "ADET", {"Ön Sağ", "Ön Sol"},
         {{"LEMFÖRDER", "##### 01"}, {"TRW", "JTS###"}, {"FEBI", "#####"}},
         260, 950, 1, 2, true},
        {"Triger Seti", "MTR.01", "SET", {},
         {{"GATES", "K0#####XS"}, {"SKF", "VKMA #####"}, {"DAYCO", "KTB###"}, {"BOSCH", "1 987 948 ###"}},
         2600, 9200, 1, 1, true},
        {"Devirdaim", "MTR.02", "ADET", {},
         {{"SKF", "VKPC #####"}, {"GATES", "WP####"}, {"FEBI", "#####"}, {"DAYCO", "DP###"}},
         1250, 4600, 1, 1, true},
        {"Kanallı V Kayışı", "MTR.03", "ADET", {},
         {{"GATES", "#PK####"}, {"BOSCH", "1 987 946 ###"}, {"DAYCO", "#PK####"}, {"SKF", "VKMV #PK####"}},
         220, 850, 1, 5, true},
        {"Silindir Kapak Contası", "MTR.04", "ADET", {},
         {{"ELRING", "###.###"}, {"VICTOR REINZ", "61-#####-##"}, {"FEBI", "#####"}},
         750, 3100, 1, 1, true},
        {"Buji", "ATS.01", "ADET", {},
         {{"NGK", "BKR#E-11"}, {"NGK", "ZFR#F-11"}, {"BOSCH", "0 242 2## ###"}, {"DENSO", "IK##"}},
         95, 480, 4, 40, true},
        {"Kızdırma Bujisi", "ATS.02", "ADET", {},
         {{"BOSCH", "0 250 2## ###"}, {"NGK", "Y-###J"}, {"DENSO", "DG-###"}, {"DELPHI", "HDS###"}},
         320, 950, 4, 20, true},
        {"Ateşleme Bobini", "ATS.03", "ADET", {},
         {{"BOSCH", "0 221 504 ###"}, {"VALEO", "245###"}, {"DELPHI", "GN#####"}, {"DENSO", "DIC-0###"}},
         950, 3700, 1, 1, true},
        {"Akü 12V", "ELK.01", "ADET", {"45 Ah", "60 Ah", "72 Ah", "90 Ah", "100 Ah"},
         {{"VARTA", "### ### ###"}, {"MUTLU", "L#.##.###.@"}, {"BOSCH", "0 092 S4# 0##"}},
         2600, 7400, 1, 1, false},
        {"Marş Motoru", "ELK.02", "ADET", {},
         {{"BOSCH", "0 001 1## ###"}, {"VALEO", "438###"}, {"DENSO", "DSN###"}},
         5200, 16000, 1, 1, true},
        {"Silecek Süpürgesi", "ELK.03", "TAKIM", {"Ön", "Arka"},
         {{"BOSCH", "3 397 ### ###"}, {"VALEO", "574###"}},
         260, 1250, 1, 10, true},
        {"Teker Rulmanı", "RLM.01", "SET", {"Ön", "Arka"},
         {{"SKF", "VKBA ####"}, {"FAG", "713 6## ###"}, {"FEBI", "#####"}},
         850, 3300, 1, 1, true},
        {"Termostat", "SGT.01", "ADET", {},
         {{"MAHLE", "TX ### ##D"}, {"GATES", "TH#####G1"}, {"FEBI", "#####"}},
         320, 1450, 1, 5, true},
        {"Radyatör", "SGT.02", "ADET", {},
         {{"VALEO", "73####"}, {"MAHLE", "CR #### ###"}, {"NISSENS", "6####"}},
         2600, 8300, 1, 1, true},
        {"Motor Yağı", "YAG.01", "ADET", {"5W-30 4 Lt", "5W-40 4 Lt", "10W-40 4 Lt", "15W-40 7 Lt", "0W-20 4 Lt"},
         {{"CASTROL", "15####"}, {"SHELL", "55####"}, {"MOBIL", "15####"}, {"PETROL OFİSİ", "PO-####"}},
         850, 2300, 1, 4, false},
    };
    // An empty variants list is normal here and means the part has no position or size, so callers
    // must handle it before picking one. The list of codes has entries in every row.
    return list;
}

// Nests makes, their models and the engines of each model. Each make has at least one model and
// each model at least one engine. Keep it so: DemoRandom::pick on an empty list would still read
// index 0.
const std::vector<VehicleMake>& vehicleMakes()
{
    // The weights are relative and add up to 107, not 100, so a share has to be worked out against
    // the sum: the first row has 16 of 107, about 15 percent. Changing one weight shifts the share
    // of every make. An end year of 0 is a marker and not a year; compared directly it would lie
    // before the start year, so range checks have to treat it as open. Some makes share a
    // part-number format, so a number does not identify its make.
    static const std::vector<VehicleMake> list = {
        {"FIAT", "Fiat", "5#######", 16,
         {{"Doblo", 2010, 0, {"1.3 Multijet", "1.6 Multijet", "1.4 Fire"}},
          {"Egea", 2015, 0, {"1.3 Multijet", "1.4 Fire", "1.6 Multijet"}},
          {"Linea", 2007, 2018, {"1.3 Multijet", "1.4 Fire"}},
          {"Fiorino", 2008, 0, {"1.3 Multijet", "1.4"}},
          {"Palio", 1997, 2012, {"1.2", "1.4"}}}},
        {"RENAULT", "Renault", "8200 ### ###", 15,
         {{"Clio IV", 2012, 2019, {"1.5 dCi", "0.9 TCe", "1.2 16V"}},
          {"Megane III", 2008, 2016, {"1.5 dCi", "1.6 16V"}},
          {"Symbol", 2008, 0, {"1.5 dCi", "1.2 16V"}},
          {"Fluence", 2009, 2016, {"1.5 dCi", "1.6 16V"}},
          {"Kangoo", 2008, 0, {"1.5 dCi", "1.6"}}}},
        {"DACIA", "Dacia", "8200 ### ###", 5,
         {{"Duster", 2010, 0, {"1.5 dCi", "1.6 16V"}},
          {"Sandero", 2008, 0, {"1.5 dCi", "0.9 TCe"}},
          {"Logan", 2004, 0, {"1.5 dCi", "1.4"}}}},
        {"FORD", "Ford", "1 ### ###", 12,
         {{"Transit", 2014, 0, {"2.2 TDCi", "2.0 EcoBlue"}},
          {"Transit Connect", 2013, 0, {"1.5 TDCi", "1.6 TDCi"}},
          {"Focus III", 2011, 2018, {"1.6 TDCi", "1.6 Ti-VCT", "1.5 EcoBoost"}},
          {"Fiesta", 2008, 2017, {"1.4 TDCi", "1.25"}},
          {"Courier", 2014, 0, {"1.5 TDCi", "1.0 EcoBoost"}}}},
        {"VOLKSWAGEN", "VW", "#@# ### ### @", 12,
         {{"Passat B8", 2014, 0, {"1.6 TDI", "2.0 TDI", "1.4 TSI"}},
          {"Golf VII", 2012, 2020, {"1.6 TDI", "1.2 TSI", "1.4 TSI"}},
          {"Polo", 2009, 0, {"1.4 TDI", "1.2 TSI", "1.0 TSI"}},
          {"Caddy", 2010, 0, {"1.6 TDI", "2.0 TDI"}},
          {"Transporter T5", 2003, 2015, {"2.0 TDI", "2.5 TDI"}}}},
        {"SKODA", "Skoda", "#@# ### ### @", 3,
         {{"Octavia", 2013, 0, {"1.6 TDI", "1.4 TSI"}}, {"Superb", 2015, 0, {"2.0 TDI", "1.4 TSI"}}}},
        {"SEAT", "Seat", "#@# ### ### @", 2, {{"Leon", 2013, 0, {"1.6 TDI", "1.4 TSI"}}}},
        {"TOYOTA", "Toyota", "#####-#####", 8,
         {{"Corolla", 2013, 0, {"1.4 D-4D", "1.6 VVT-i", "1.33 VVT-i"}},
          {"Yaris", 2011, 0, {"1.4 D-4D", "1.33 VVT-i"}},
          {"Auris", 2012, 2018, {"1.4 D-4D", "1.6 VVT-i"}},
          {"Hilux", 2005, 0, {"2.5 D-4D", "2.4 D-4D"}}}},
        {"HYUNDAI", "Hyundai", "#####-#@###", 6,
         {{"i20", 2008, 0, {"1.4 CRDi", "1.2"}},
          {"Accent Blue", 2011, 2018, {"1.6 CRDi", "1.4"}},
          {"Tucson", 2015, 0, {"1.6 CRDi", "2.0 CRDi"}}}},
        {"KIA", "Kia", "#####-#@###", 2, {{"Rio", 2011, 0, {"1.4 CRDi", "1.25"}}, {"Sportage", 2010, 0, {"1.6 CRDi", "2.0 CRDi"}}}},
        {"OPEL", "Opel", "## ### ###", 6,
         {{"Astra J", 2009, 2015, {"1.3 CDTI", "1.6 CDTI", "1.4 Turbo"}},
          {"Corsa D", 2006, 2014, {"1.3 CDTI", "1.2"}},
          {"Insignia", 2008, 2017, {"2.0 CDTI", "1.6 Turbo"}}}},
        {"PEUGEOT", "Peugeot", "#### @#", 5,
         {{"301", 2012, 0, {"1.6 HDi", "1.2 VTi"}},
          {"308", 2007, 0, {"1.6 HDi", "1.2 PureTech"}},
          {"Partner", 2008, 0, {"1.6 HDi"}}}},
        {"CITROEN", "Citroen", "#### @#", 4,
         {{"C-Elysee", 2012, 0, {"1.6 HDi", "1.2 VTi"}}, {"Berlingo", 2008, 0, {"1.6 HDi"}}}},
        {"HONDA", "Honda", "#####-@@@-@##", 3,
         {{"Civic", 2012, 0, {"1.6 i-DTEC", "1.6 i-VTEC"}}, {"Jazz", 2008, 2015, {"1.4 i-VTEC"}}}},
        {"MERCEDES-BENZ", "Mercedes", "@ ### ### ## ##", 4,
         {{"Sprinter", 2006, 2018, {"2.1 CDI", "2.2 CDI"}}, {"C-Serisi W205", 2014, 2021, {"C 180", "C 200 d"}}}},
        {"BMW", "BMW", "## ## # ### ###", 2, {{"3 Serisi F30", 2012, 2019, {"320d", "316i"}}}},
        {"NISSAN", "Nissan", "#####-@@##@", 2, {{"Qashqai", 2007, 0, {"1.5 dCi", "1.6 dCi"}}}},
    };
    return list;
}

// The top level of the category tree. Its codes are what SubCategory::mainCode repeats, and each
// of them has at least one subcategory.
const std::vector<Category>& mainCategories()
{
    // A new row needs a code of its own and subcategories that name it, or it stays an empty
    // branch of the tree.
    static const std::vector<Category> list = {
        {"FLT", "Filtreler"},        {"FRN", "Fren Sistemi"},      {"DBR", "Debriyaj Sistemi"},
        {"SUS", "Süspansiyon ve Direksiyon"}, {"MTR", "Motor Parçaları"}, {"ATS", "Ateşleme Sistemi"},
        {"ELK", "Elektrik"},         {"RLM", "Rulmanlar"},          {"SGT", "Soğutma Sistemi"},
        {"YAG", "Yağlar ve Sıvılar"},
    };
    return list;
}

// The lower level of the tree and the link between a part type and its main category: a part type
// under FRN.02 finds its row here, whose mainCode FRN leads to the row in mainCategories().
const std::vector<SubCategory>& subCategories()
{
    // The main code is written out although it always equals the part before the dot, so keep the
    // two in step when adding a row. Numbers start at 01 within each main category and run without
    // gaps.
    static const std::vector<SubCategory> list = {
        {"FLT.01", "FLT", "Yağ Filtresi"},      {"FLT.02", "FLT", "Hava Filtresi"},
        {"FLT.03", "FLT", "Yakıt Filtresi"},    {"FLT.04", "FLT", "Polen Filtresi"},
        {"FRN.01", "FRN", "Fren Balatası"},     {"FRN.02", "FRN", "Fren Diski"},
        {"FRN.03", "FRN", "Fren Kampanası"},    {"FRN.04", "FRN", "Fren Hidroliği"},
        {"DBR.01", "DBR", "Debriyaj Seti"},     {"DBR.02", "DBR", "Debriyaj Rulmanı"},
        {"DBR.03", "DBR", "Volan"},             {"SUS.01", "SUS", "Amortisör"},
        {"SUS.02", "SUS", "Salıncak"},          {"SUS.03", "SUS", "Rotil"},
        {"SUS.04", "SUS", "Rot Başı"},          {"SUS.05", "SUS", "Z Rot"},
        {"MTR.01", "MTR", "Triger Seti"},       {"MTR.02", "MTR", "Devirdaim"},
        {"MTR.03", "MTR", "Kayışlar"},          {"MTR.04", "MTR", "Contalar"},
        {"ATS.01", "ATS", "Buji"},              {"ATS.02", "ATS", "Kızdırma Bujisi"},
        {"ATS.03", "ATS", "Ateşleme Bobini"},   {"ELK.01", "ELK", "Akü"},
        {"ELK.02", "ELK", "Marş Motoru"},       {"ELK.03", "ELK", "Silecek"},
        {"RLM.01", "RLM", "Teker Rulmanı"},     {"SGT.01", "SGT", "Termostat"},
        {"SGT.02", "SGT", "Radyatör"},          {"YAG.01", "YAG", "Motor Yağı"},
    };
    return list;
}

// Ties each representative to the areas served and to the branch that ships there. A customer
// placed in an area can so take city, district, phone code, representative and branch from one
// region, and they agree with each other.
const std::vector<Region>& regions()
{
    // An area is identified by city and district together. İSTANBUL appears under two
    // representatives with different phone codes, and the district MERKEZ appears in two cities,
    // so neither is enough alone. The field before the areas must be a code from branches(); "0"
    // serves three regions, "1" two and "2" one. The six regions hold 41 areas, at least five
    // each.
    static const std::vector<Region> list = {
        {"PLS01", "Murat Aksoy", "0532 418 27 61", "murat.aksoy@velmora.com.tr", "0",
         {{"İSTANBUL", "ÜMRANİYE", "0216"}, {"İSTANBUL", "KARTAL", "0216"}, {"İSTANBUL", "PENDİK", "0216"},
          {"İSTANBUL", "ATAŞEHİR", "0216"}, {"İSTANBUL", "MALTEPE", "0216"}, {"KOCAELİ", "İZMİT", "0262"},
          {"KOCAELİ", "GEBZE", "0262"}, {"SAKARYA", "ADAPAZARI", "0264"}}},
        {"PLS02", "Emre Kalkan", "0533 706 14 92", "emre.kalkan@velmora.com.tr", "0",
         {{"İSTANBUL", "BAĞCILAR", "0212"}, {"İSTANBUL", "ESENYURT", "0212"}, {"İSTANBUL", "BAŞAKŞEHİR", "0212"},
          {"İSTANBUL", "BAYRAMPAŞA", "0212"}, {"İSTANBUL", "KÜÇÜKÇEKMECE", "0212"}, {"TEKİRDAĞ", "ÇORLU", "0282"},
          {"EDİRNE", "MERKEZ", "0284"}}},
        {"PLS03", "Serkan Yücel", "0535 289 40 17", "serkan.yucel@velmora.com.tr", "1",
         {{"ANKARA", "YENİMAHALLE", "0312"}, {"ANKARA", "ETİMESGUT", "0312"}, {"ANKARA", "KEÇİÖREN", "0312"},
          {"KONYA", "SELÇUKLU", "0332"}, {"KONYA", "KARATAY", "0332"}, {"ESKİŞEHİR", "TEPEBAŞI", "0222"},
          {"KAYSERİ", "MELİKGAZİ", "0352"}}},
        {"PLS04", "Burak Tunç", "0542 617 33 08", "burak.tunc@velmora.com.tr", "2",
         {{"İZMİR", "BORNOVA", "0232"}, {"İZMİR", "KARABAĞLAR", "0232"}, {"İZMİR", "ÇİĞLİ", "0232"},
          {"MANİSA", "YUNUSEMRE", "0236"}, {"AYDIN", "EFELER", "0256"}, {"DENİZLİ", "MERKEZEFENDİ", "0258"},
          {"BURSA", "OSMANGAZİ", "0224"}, {"BURSA", "NİLÜFER", "0224"}}},
        {"PLS05", "Hakan Er", "0544 902 56 73", "hakan.er@velmora.com.tr", "0",
         {{"ANTALYA", "KEPEZ", "0242"}, {"ANTALYA", "MURATPAŞA", "0242"}, {"ADANA", "SEYHAN", "0322"},
          {"ADANA", "YÜREĞİR", "0322"}, {"MERSİN", "AKDENİZ", "0324"}, {"GAZİANTEP", "ŞEHİTKAMİL", "0342"}}},
        {"PLS06", "Cem Karataş", "0505 344 81 29", "cem.karatas@velmora.com.tr", "1",
         {{"SAMSUN", "İLKADIM", "0362"}, {"TRABZON", "ORTAHİSAR", "0462"}, {"ERZURUM", "YAKUTİYE", "0442"},
          {"DİYARBAKIR", "BAĞLAR", "0412"}, {"SİVAS", "MERKEZ", "0346"}}},
    };
    // The branch code is text here, while DemoCustomer::branch is an int, so a caller has to
    // convert between them.
    return list;
}

// The code and the warehouse number are different numberings: code "0" goes with warehouse 1, "1"
// with 2 and "2" with 3. Using one for the other would select the neighbouring branch.
const std::vector<Branch>& branches()
{
    // There are as many rows as kStockLocations in DemoModel.h, which sizes the stock array of a
    // product. A fourth row would have no balance of its own there until that constant grows too.
    static const std::vector<Branch> list = {
        {"0", 1, "Merkez Depo - İstanbul", "İSTANBUL"},
        {"1", 2, "Ankara Şube", "ANKARA"},
        {"2", 3, "İzmir Şube", "İZMİR"},
    };
    return list;
}

// Exchange rates keyed by currency number. Lira has no row, so code that looks up a brand's
// currency must deal with Lira before searching here.
const std::vector<Rate>& rates()
{
    // Ids start at 1 while positions start at 0, so Dollar, id 1, sits at index 0; search by id
    // and do not index with it. The third id is a plain 3 because the Currency enum has no name
    // for it, and no brand is priced in it.
    static const std::vector<Rate> list = {
        {Dollar, "USD", "ABD Doları", 34.8120},
        {Euro, "EUR", "Euro", 36.4350},
        {3, "GBP", "İngiliz Sterlini", 43.9870},
    };
    return list;
}

// Sales conditions with the range their discounts may take. DemoCustomer::condition is a text
// field that can hold such a code.
const std::vector<Condition>& conditions()
{
    // The ranges overlap: 12 fits both K1 and K3, and 5 fits both K1 and K2. A discount therefore
    // does not reveal its condition, and the code has to be stored with it. K2 starts at 0, so
    // having no discount is a valid case.
    static const std::vector<Condition> list = {
        {"K1", "Bayi Koşulu", 5, 15},
        {"K2", "Servis Koşulu", 0, 6},
        {"K3", "Toptan Koşulu", 10, 22},
    };
    return list;
}

// First halves of customer names, to be joined with a trade from one of the next two lists.
const std::vector<const char*>& firmNames()
{
    // The 50 entries limit how many names can differ: with 6 dealer trades there are 300 pairs and
    // with 8 workshop trades 400. Beyond that names must repeat, so a name cannot serve as a key;
    // customers have a code for that.
    static const std::vector<const char*> list = {
        "YILMAZ", "KAYA", "DEMİR", "ŞAHİN", "ÇELİK", "YILDIZ", "YILDIRIM", "ÖZTÜRK", "AYDIN", "ÖZDEMİR",
        "ARSLAN", "DOĞAN", "KILIÇ", "ÇETİN", "KARA", "KOÇ", "KURT", "ÖZKAN", "ŞİMŞEK", "POLAT",
        "KORKMAZ", "ERDOĞAN", "GÜNEŞ", "AKIN", "AKTAŞ", "BULUT", "TEKİN", "UÇAR", "KARACA", "ÖZGÜVEN",
        "ANADOLU", "MARMARA", "EGE", "BAŞKENT", "HİLAL", "KARTAL", "DORUK", "ZİRVE", "AKDENİZ", "TOROS",
        "BEREKET", "UMUT", "EKİN", "GÜVEN", "ÖZBEK", "TAŞKIN", "ERTAŞ", "SEVİNÇ", "GÜLER", "AYHAN",
    };
    return list;
}

// Second halves for dealers. None of them appears among the workshop trades, so the ending of a
// name shows which kind of customer it is.
const std::vector<const char*>& dealerTrades()
{
    static const std::vector<const char*> list = {
        "OTO YEDEK PARÇA LTD. ŞTİ.", "OTOMOTİV SAN. VE TİC. A.Ş.", "OTO YEDEK PARÇA TİC.",
        "OTOMOTİV YEDEK PARÇA LTD. ŞTİ.", "MOTORLU ARAÇLAR YEDEK PARÇA", "OTO YEDEK PARÇA PAZARLAMA",
    };
    return list;
}

// Second halves for workshops, kept apart from the dealers' so that the name can agree with
// DemoCustomer::dealer.
const std::vector<const char*>& workshopTrades()
{
    // In capitals like the firm names, so a joined name has one style. The space between the two
    // halves is not part of either list and has to be added when joining.
    static const std::vector<const char*> list = {
        "OTO SERVİS", "OTO TAMİR BAKIM", "FREN BALATA SERVİSİ", "OTO ELEKTRİK", "MOTOR YENİLEME",
        "DEBRİYAJ FREN SERVİSİ", "OTO BAKIM MERKEZİ", "AMORTİSÖR SERVİSİ",
    };
    return list;
}

// Mixes two kinds of address: the first four entries are industrial estates and the other five are
// avenues ending in "Cad.". Text added after an entry, such as a number, has to read well with
// both.
const std::vector<const char*>& streets()
{
    static const std::vector<const char*> list = {
        "Oto Sanayi Sitesi", "Yeni Sanayi Sitesi", "Küçük Sanayi Sitesi", "Oto Tamirciler Sitesi",
        "Atatürk Cad.", "Cumhuriyet Cad.", "İstiklal Cad.", "Fatih Sultan Mehmet Cad.", "Sanayi Cad.",
    };
    return list;
}

// General remarks with no link to a part type or brand, so one drawn at random can land on a
// product it does not suit.
const std::vector<const char*>& productNotes()
{
    // Adding an entry changes the outcome for an existing seed when the list is used through
    // DemoRandom::pick: a draw of 3221225472 selects index 4 of 6 entries but index 5 of 7.
    static const std::vector<const char*> list = {
        "Ürün ambalajı değişmiştir.", "Montaj için özel aparat gereklidir.", "Takım halinde satılır.",
        "Şasi numarası ile kontrol ediniz.", "Klimalı araçlarda farklı ölçü kullanılır.",
        "Orijinal kalitede üretilmiştir.",
    };
    return list;
}

// Short campaign titles without a closing full stop, unlike the product notes, which are whole
// sentences.
const std::vector<const char*>& campaignNotes()
{
    static const std::vector<const char*> list = {
        "Bahar bakım kampanyası", "Fren güvenliği kampanyası", "Stok eritme kampanyası",
        "Kış hazırlığı kampanyası", "Marka haftası indirimi",
    };
    return list;
}

}  // namespace kv::server::demo::vocabulary
