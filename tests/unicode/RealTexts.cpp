/*
 * Supplies the sample sentences that the legacy code page tests encode, decode and compare: twelve
 * lines for each language, and a table that ties them to a language code, a session locale and a
 * Windows code page. RealTexts() hands out that table, and the tests run over every row of it. The
 * lines are decoded as UTF-8, so the source must stay in that encoding. Each character must exist
 * in the row's page, and the first line must take 30 to 60 bytes there, because the tests check
 * both.
 */
#include "unicode/RealTexts.h"

namespace ondrel::test {
namespace {

// clang-format off
constexpr std::string_view Russian[] = {
    "Где ты был всю ночь? Я звонила тебе!",
    "Серёжа, открой дверь, это я, Наташа.",
    "Поезд отходит в девять пятнадцать, не опоздай.",
    "Сколько можно повторять? Я не брал твои ключи!",
    "Мама просила купить хлеб, молоко и десяток яиц.",
    "Ты правда думаешь, что он вернётся?",
    "Слушай, давай поговорим об этом завтра утром.",
    "Я живу в этом городе уже двенадцать лет.",
    "Никогда больше так не делай, слышишь?",
    "Доктор сказал, что всё будет хорошо.",
    "Подъезжаем к Москве, осталось минут сорок.",
    "Спасибо вам за всё. Я этого не забуду.",
};

// Shares page 1251 with Russian but has another mix of letters: ъ is a common vowel, while ы and э
// do not occur. The first line takes 36 bytes, one for each character.
constexpr std::string_view Bulgarian[] = {
    "Къде си тръгнал толкова рано, Иване?",
    "Не се притеснявай, ще се оправим някак.",
    "Баба ще дойде в неделя с влака от Пловдив.",
    "Колко струва този хляб? Само два лева ли?",
    "Щом казваш, че знаеш пътя, води ни ти.",
    "Защо не ми се обади снощи? Чаках те до полунощ!",
    "Хайде, закъсняваме за училище!",
    "Тя работи в болницата от петнайсет години.",
    "Обещавам ти, че това няма да се повтори.",
    "Искаш ли още малко чай с мед?",
    "Трябва да поговорим за случилото се вчера.",
    "Добре дошли в София! Как мина пътуването?",
};

// Greek asks with a semicolon, so no line has a question mark. Accented vowels such as ή and ϊ are
// single bytes in 1253.
constexpr std::string_view Greek[] = {
    "Πού ήσουν, Νίκο; Σε ψάχναμε παντού!",
    "Δεν πειράζει, θα τα πούμε αύριο το πρωί.",
    "Το τρένο για τη Θεσσαλονίκη φεύγει στις οχτώ.",
    "Μαμά, πεινάω! Τι έχουμε για φαγητό;",
    "Σου είπα χίλιες φορές να μην αγγίζεις τα πράγματά μου.",
    "Είσαι σίγουρος ότι κλείδωσες την πόρτα;",
    "Έλα, βιάσου, θα χάσουμε το πλοίο!",
    "Η γιαγιά μου ζει σε ένα μικρό χωριό στην Κρήτη.",
    "Ευχαριστώ πολύ, είστε πολύ ευγενικός.",
    "Το τρόλεϊ άργησε πάλι είκοσι λεπτά, συγγνώμη.",
    "Πόσο κάνει ένας καφές εδώ; Τρία ευρώ;",
    "Ξέρεις κάτι; Μου έλειψες πάρα πολύ.",
};

// Under 1252 the bytes for ł (B3) and ą (B9) would read as ³ and ¹, so a wrong choice between the
// two pages shows up in the text.
constexpr std::string_view Polish[] = {
    "Gdzie jesteś? Czekam już godzinę!",
    "Nie martw się, Małgosiu, wszystko będzie dobrze.",
    "Pociąg do Krakowa odjeżdża o siedemnastej.",
    "Ile kosztują te jabłka? Dwa złote za kilo?",
    "Zróbmy sobie przerwę, jestem strasznie zmęczona.",
    "Dlaczego mi nie powiedziałeś prawdy?",
    "Źle się czuję, chyba zostanę dziś w domu.",
    "Mój brat mieszka w Łodzi od piętnastu lat.",
    "Przepraszam pana, czy może mi pan pomóc?",
    "Żartujesz? To najlepszy dzień w moim życiu!",
    "Zadzwoń do mnie, jak tylko dojedziesz.",
    "Ćwiczyłam całą noc, a i tak się pomyliłam.",
};

// The vowels á, é and í have the same bytes in 1250 and 1252; ř (F8), ě (EC) and č (E8) do not and
// would turn into ø, ì and è.
constexpr std::string_view Czech[] = {
    "Kde jsi byl? Čekáme tě už hodinu!",
    "Neboj se, Jiří, všechno dobře dopadne.",
    "Vlak do Brna odjíždí ve čtvrt na devět.",
    "Kolik stojí ty rohlíky? Jen tři koruny?",
    "Řekla jsem ti, ať mi nesaháš na věci!",
    "Proč jsi mi neřekl pravdu?",
    "Můj děda bydlí na vesnici u Českých Budějovic.",
    "Dáte si ještě kávu, nebo radši čaj?",
    "Zítra ráno musím být v práci už v sedm.",
    "Promiňte, nevíte, kde je tady nádraží?",
    "To je ten nejkrásnější den mého života!",
    "Počkej na mě, hned jsem zpátky.",
};

// Only ő (F5) and ű (FB) tell 1250 from 1252 here, where they would read as õ and û. The first
// line has neither and looks the same in both pages, so the later lines with these letters matter.
constexpr std::string_view Hungarian[] = {
    "Hol voltál? Egész éjjel vártunk rád!",
    "Ne aggódj, Péter, minden rendben lesz.",
    "A győri vonat negyed kilenckor indul.",
    "Mennyibe kerül ez a kenyér? Csak háromszáz forint?",
    "Ezerszer mondtam már, hogy ne nyúlj a cuccaimhoz!",
    "Biztos vagy benne, hogy bezártad az ajtót?",
    "Siess, mert lekéssük a buszt!",
    "A nagymamám egy kis faluban él a Balaton mellett.",
    "Köszönöm szépen, nagyon kedves öntől.",
    "Nem értem, miért lett ilyen dühös.",
    "Tűnj el innen, mielőtt hívom a rendőrséget!",
    "Holnap reggel hétkor találkozunk az iskola előtt.",
};

// ş (FE), ı (FD) and ğ (F0) would become þ, ý and ð under 1252, while ü, ö and ç stay the same.
// The first line already has two ş.
constexpr std::string_view Turkish[] = {
    "Merak etme Ayşe, her şey düzelecek.",
    "Neredeydin? Bütün gece seni bekledik!",
    "İstanbul'a giden tren saat dokuzda kalkıyor.",
    "Bu ekmek kaç lira? Çok pahalı değil mi?",
    "Sana bin kere söyledim, eşyalarıma dokunma!",
    "Kapıyı kilitlediğinden emin misin?",
    "Acele et, otobüsü kaçıracağız!",
    "Babaannem Karadeniz'de küçük bir köyde yaşıyor.",
    "Çok teşekkür ederim, çok naziksiniz.",
    "Neden bu kadar sinirlendiğini anlamıyorum.",
    "Yarın sabah yedide okulun önünde buluşalım.",
    "Işıkları kapat, artık uyumak istiyorum.",
};

// The letters are stored in reading order, one byte each from E0 to FA, whatever direction an
// editor shows. The first line takes 32 bytes, so shortening it by three would fail the size
// check.
constexpr std::string_view Hebrew[] = {
    "איפה היית? חיפשנו אותך בכל מקום!",
    "אל תדאג, דני, הכול יהיה בסדר.",
    "הרכבת לחיפה יוצאת בשמונה ורבע.",
    "כמה עולה הלחם הזה? רק עשרה שקלים?",
    "אמרתי לך אלף פעמים לא לגעת בדברים שלי!",
    "אתה בטוח שנעלת את הדלת?",
    "תמהר, אנחנו נפספס את האוטובוס!",
    "סבתא שלי גרה בקיבוץ קטן ליד הכנרת.",
    "תודה רבה, זה מאוד נחמד מצדך.",
    "אני לא מבין למה הוא כעס כל כך.",
    "נפגש מחר בשבע בבוקר ליד בית הספר.",
    "שלום, מדבר יוסי. אפשר לדבר עם מיכל?",
};

// The comma ، (A1) and question mark ؟ (BF) are Arabic characters with bytes of their own in 1256.
// The Persian ی looks much like ي but is not in the page, so a line using it could not be encoded.
constexpr std::string_view Arabic[] = {
    "أين كنت يا سامي؟ بحثنا عنك في كل مكان!",
    "لا تقلق، كل شيء سيكون على ما يرام.",
    "القطار إلى الإسكندرية يغادر في الثامنة والربع.",
    "كم ثمن هذا الخبز؟ عشرة جنيهات فقط؟",
    "قلت لك ألف مرة ألا تلمس أغراضي!",
    "هل أنت متأكد أنك أغلقت الباب؟",
    "أسرع، ستفوتنا الحافلة الأخيرة!",
    "جدتي تعيش في قرية صغيرة قرب البحر.",
    "شكرا جزيلا، هذا لطف كبير منك.",
    "لا أفهم لماذا غضب إلى هذا الحد.",
    "سنلتقي غدا في السابعة صباحا أمام المدرسة.",
    "مرحبا، أنا يوسف. هل يمكنني التحدث مع ليلى؟",
};

// ä, ö, õ and ü have the same bytes in 1257 and 1252. Only the last two lines, with Ž (DE) and š
// (F0), can show that the wrong one was chosen: they would read as Þ and ð.
constexpr std::string_view Estonian[] = {
    "Ära muretse, Mari, kõik läheb hästi!",
    "Kus sa küll olid? Ootasime sind terve õhtu!",
    "Rong Tartusse väljub kell pool üheksa.",
    "Kui palju see leib maksab? Ainult kaks eurot?",
    "Ma olen sulle tuhat korda öelnud, ära puutu mu asju!",
    "Kas sa oled kindel, et panid ukse lukku?",
    "Kiirusta, me jääme bussist maha!",
    "Minu vanaema elab väikeses külas Saaremaal.",
    "Suur aitäh, te olete väga lahke.",
    "Ma ei saa aru, miks ta nii vihaseks läks.",
    "Žürii otsus oli meie jaoks täielik üllatus.",
    "Tšau, Jüri! Kas tuled täna õhtul sauna?",
};

// In the first line š, ę and ą would read as ð, æ and à under 1252. The second line is plain ASCII
// and tells nothing about the page.
constexpr std::string_view Lithuanian[] = {
    "Kur buvai? Ieškojome tavęs visą vakarą!",
    "Nesijaudink, Jonai, viskas bus gerai.",
    "Traukinys į Kauną išvyksta aštuntą valandą.",
    "Kiek kainuoja ši duona? Tik du eurai?",
    "Tūkstantį kartų sakiau, neliesk mano daiktų!",
    "Ar tikrai užrakinai duris?",
    "Paskubėk, nes pavėluosime į autobusą!",
    "Mano močiutė gyvena mažame kaime prie ežero.",
    "Labai ačiū, jūs labai malonus.",
    "Nesuprantu, kodėl jis taip supyko.",
    "Susitikime rytoj septintą ryto prie mokyklos.",
    "Sveikas, čia Rūta. Ar galiu pakalbėti su Tomu?",
};

// Page 1258 has no byte for many toned vowels: ậ has to be stored as â and a combining dot below.
// Decoding can therefore give a longer, decomposed text, and the tests compare both sides in NFC.
constexpr std::string_view Vietnamese[] = {
    "Anh đi đâu cả đêm vậy? Em lo quá!",
    "Đừng lo, mọi chuyện rồi sẽ ổn thôi.",
    "Tàu đi Hải Phòng khởi hành lúc tám giờ mười lăm.",
    "Ổ bánh mì này bao nhiêu tiền? Chỉ mười nghìn thôi à?",
    "Mẹ đã nói với con bao nhiêu lần rồi, đừng đụng vào đồ của mẹ!",
    "Con có chắc là đã khóa cửa chưa?",
    "Nhanh lên, chúng ta sắp lỡ xe buýt rồi!",
    "Bà ngoại tôi sống ở một làng nhỏ gần Huế.",
    "Cảm ơn anh nhiều, anh thật tốt bụng.",
    "Tôi không hiểu tại sao cô ấy lại giận đến thế.",
    "Sáng mai bảy giờ gặp nhau trước cổng trường nhé.",
    "Alô, Lan đấy à? Tối nay cậu có rảnh không?",
};

// Vowel signs and tone marks are characters of their own, so ตั้ง takes four bytes though it fills
// two columns. Counted that way, the first line has 32 bytes.
constexpr std::string_view Thai[] = {
    "เธอไปไหนมา ฉันตามหาตั้งนานแล้วนะ",
    "ไม่ต้องห่วงนะ ทุกอย่างจะเรียบร้อย",
    "รถไฟไปเชียงใหม่ออกตอนสองทุ่มครึ่ง",
    "ขนมปังนี่ราคาเท่าไหร่ครับ แค่ยี่สิบบาทเองเหรอ",
    "บอกกี่ครั้งแล้วว่าอย่ามายุ่งกับของของฉัน!",
    "แน่ใจนะว่าล็อกประตูแล้ว",
    "เร็วเข้า เดี๋ยวก็ตกรถเมล์หรอก!",
    "ยายของฉันอยู่หมู่บ้านเล็กๆ ใกล้ทะเล",
    "ขอบคุณมากค่ะ คุณใจดีจริงๆ",
    "ฉันไม่เข้าใจเลยว่าทำไมเขาถึงโกรธขนาดนั้น",
    "พรุ่งนี้เจ็ดโมงเช้าเจอกันหน้าโรงเรียนนะ",
    "สวัสดีครับ ผมชื่อสมชาย ยินดีที่ได้รู้จัก",
};

// Kana, kanji and the full-width punctuation take two bytes each, so the 20 characters of the
// first line make 40 bytes. The second byte can be in the ASCII range: 十 is 8F 5C, and 5C alone is
// a backslash.
constexpr std::string_view Japanese[] = {
    "どこに行ってたの？ずっと探してたんだよ！",
    "心配しないで、健太。きっと大丈夫だから。",
    "大阪行きの新幹線は八時十五分に出発します。",
    "このパンいくら？たった二百円なの？安いね！",
    "私の物に触らないでって何度も言ったでしょう！",
    "本当にドアの鍵をかけた？もう一度確かめて。",
    "急いで！このままだとバスに乗り遅れちゃうよ！",
    "祖母は海の近くの小さな村に住んでいます。",
    "本当にありがとうございます。助かりました。",
    "彼は「すぐ戻る」と言ったのに、まだ帰ってこない。",
    "明日の朝七時に、学校の正門の前で会いましょう。",
    "もしもし、田中です。佐藤さんはいらっしゃいますか？",
};

// Each character, punctuation included, takes two bytes, which gives 42 for the 21 characters of
// the first line. Simplified forms such as 们 are not in page 950.
constexpr std::string_view ChineseSimplified[] = {
    "你昨天晚上去哪儿了？我们到处找你，急死了！",
    "别担心，小明，一切都会好起来的，相信我。",
    "开往上海的火车八点一刻出发，千万别迟到了。",
    "这个面包多少钱？才五块钱吗？这也太便宜了吧！",
    "我跟你说过多少遍了，别随便乱动我桌上的东西！",
    "你确定已经把门锁好了吗？要不要再去看一下？",
    "快点儿！再不走的话，我们就赶不上公交车了！",
    "我奶奶住在海边的一个小村子里，那里很安静。",
    "太谢谢你了，要不是你，我真不知道该怎么办。",
    "我真不明白，他昨天为什么会发那么大的火。",
    "明天早上七点我们在学校门口见面，不见不散！",
    "喂，你好，我是王丽。请问李老师现在在家吗？",
};

// Syllables take two bytes, but spaces and punctuation are ASCII. The first line has 14 syllables,
// 5 spaces and 2 marks: 28 + 7 = 35 bytes.
constexpr std::string_view Korean[] = {
    "너 어디 갔었어? 밤새 한참 찾았잖아!",
    "걱정하지 마, 민수야. 다 잘될 거야.",
    "부산행 기차는 여덟 시 십오 분에 출발합니다.",
    "이 빵 얼마예요? 겨우 천 원이에요?",
    "내 물건에 손대지 말라고 몇 번이나 말했잖아!",
    "문은 확실히 잠갔어? 한 번 더 확인해 봐.",
    "빨리 와! 이러다가 마지막 버스 놓치겠어!",
    "우리 할머니는 바닷가 작은 마을에 사세요.",
    "정말 고맙습니다. 덕분에 큰 도움이 됐어요.",
    "그 사람이 왜 그렇게 화를 냈는지 모르겠어.",
    "내일 아침 일곱 시에 학교 앞에서 만나자.",
    "여보세요, 김지영입니다. 박 선생님 계세요?",
};

// Pages 950 and 936 both use byte pairs but number the characters differently: 你 is A7 41 here and
// C4 E3 in 936.
constexpr std::string_view ChineseTraditional[] = {
    "你昨晚到底去哪裡了？我們到處找你，急死了！",
    "別擔心，小美，一切都會好起來的，相信我。",
    "開往台中的火車八點十五分出發，千萬別遲到。",
    "這個麵包多少錢？才二十塊嗎？這也太便宜了吧！",
    "我跟你說過多少次了，不要隨便亂動我的東西！",
    "你確定門已經鎖好了嗎？要不要再去檢查一下？",
    "快一點！再不走的話，我們就要趕不上公車了！",
    "我奶奶住在海邊的一個小村子裡，那裡很安靜。",
    "真的太謝謝你了，要不是你，我真不知道怎麼辦。",
    "他只說了一句「明天見」，然後就再也沒有回來。",
    "明天早上七點我們在學校門口見面，不見不散！",
    "喂，你好，我是陳志明。請問林老師在家嗎？",
};

// The quotes „ (84) and “ (93) lie in the range 80 to 9F, which ISO 8859-1 leaves to control
// characters. The language code de_DE is also what the tests use as the default code.
constexpr std::string_view German[] = {
    "Grüß dich, Käthe! Schön, dich zu sehen.",
    "Wo warst du so lange? Wir haben uns Sorgen gemacht!",
    "Der Zug nach München fährt um Viertel nach acht.",
    "Was kostet das Brötchen? Nur fünfzig Cent?",
    "Ich hab dir tausendmal gesagt, du sollst meine Sachen nicht anfassen!",
    "Bist du sicher, dass du die Tür abgeschlossen hast?",
    "Beeil dich, sonst verpassen wir den Bus!",
    "Meine Oma wohnt in einem kleinen Dorf an der Ostsee.",
    "Er hat nur „Tschüss“ gesagt und ist gegangen.",
    "Ich verstehe nicht, warum er so wütend geworden ist.",
    "Treffen wir uns morgen früh um sieben vor der Schule?",
    "Hallo, hier ist Jürgen. Ist Frau Weiß zu sprechen?",
};

// œ (9C) is in 1252 but not in ISO 8859-1, so the line with cœur tells these two apart.
constexpr std::string_view French[] = {
    "Où étais-tu ? On t'a cherché partout !",
    "Ne t'inquiète pas, Hélène, tout va bien se passer.",
    "Le train pour Lyon part à huit heures et quart.",
    "Combien coûte cette baguette ? Seulement un euro ?",
    "Je t'ai dit mille fois de ne pas toucher à mes affaires !",
    "Tu es sûr d'avoir fermé la porte à clé ?",
    "Dépêche-toi, on va rater le bus !",
    "Ma grand-mère habite un petit village près de la mer.",
    "Il m'a juste dit « à demain » et il est parti.",
    "Ça me brise le cœur de te voir comme ça.",
    "Merci beaucoup, c'est très gentil de votre part.",
    "Allô, c'est François. Est-ce que Benoît est là ?",
};

// Several lines open with ¿ (BF) or ¡ (A1), so the high bytes are not only letters inside words.
// In 1256 the same two bytes are the Arabic question mark and comma.
constexpr std::string_view Spanish[] = {
    "¿Dónde estabas? ¡Te buscamos por todas partes!",
    "No te preocupes, Begoña, todo va a salir bien.",
    "El tren a Sevilla sale a las ocho y cuarto.",
    "¿Cuánto cuesta este pan? ¿Solo un euro?",
    "¡Te he dicho mil veces que no toques mis cosas!",
    "¿Estás seguro de que cerraste la puerta con llave?",
    "¡Date prisa, que vamos a perder el autobús!",
    "Mi abuela vive en un pueblo pequeño cerca del mar.",
    "Muchísimas gracias, es usted muy amable.",
    "No entiendo por qué se enfadó tanto.",
    "Mañana nos vemos a las siete delante del colegio.",
    "Hola, soy Íñigo. ¿Está la señora Núñez en casa?",
};

// The names become parts of test names, so they must stay distinct after SanitizedName. Language
// codes need five characters, as the conversion test expects the code in the output file's name
// only at that length. The 20 rows, three scenarios and two text lengths give 120 parameter sets
// for RealTextTest.
constexpr RealText Texts[] = {
    {"ru 1251", "ru_RU", "ru_RU.UTF-8", 1251, Russian},
    {"bg 1251", "bg_BG", "bg_BG.UTF-8", 1251, Bulgarian},
    {"el 1253", "el_GR", "el_GR.UTF-8", 1253, Greek},
    {"pl 1250", "pl_PL", "pl_PL.UTF-8", 1250, Polish},
    {"cs 1250", "cs_CZ", "cs_CZ.UTF-8", 1250, Czech},
    {"hu 1250", "hu_HU", "hu_HU.UTF-8", 1250, Hungarian},
    {"tr 1254", "tr_TR", "tr_TR.UTF-8", 1254, Turkish},
    {"he 1255", "he_IL", "he_IL.UTF-8", 1255, Hebrew},
    {"ar 1256", "ar_SA", "ar_SA.UTF-8", 1256, Arabic},
    {"et 1257", "et_EE", "et_EE.UTF-8", 1257, Estonian},
    {"lt 1257", "lt_LT", "lt_LT.UTF-8", 1257, Lithuanian},
    {"vi 1258", "vi_VN", "vi_VN.UTF-8", 1258, Vietnamese},
    {"th 874", "th_TH", "th_TH.UTF-8", 874, Thai},
    {"ja 932", "ja_JP", "ja_JP.UTF-8", 932, Japanese},
    {"zh_CN 936", "zh_CN", "zh_CN.UTF-8", 936, ChineseSimplified},
    {"ko 949", "ko_KR", "ko_KR.UTF-8", 949, Korean},
    {"zh_TW 950", "zh_TW", "zh_TW.UTF-8", 950, ChineseTraditional},
    {"de 1252", "de_DE", "de_DE.UTF-8", 1252, German},
    {"fr 1252", "fr_FR", "fr_FR.UTF-8", 1252, French},
    {"es 1252", "es_ES", "es_ES.UTF-8", 1252, Spanish},
};
// clang-format on

}  // namespace

// Callers take begin() and end() from separate calls, which works because each span views the same
// static array. The view stays valid for the whole run.
std::span<const RealText> RealTexts() {
    return Texts;
}

}  // namespace ondrel::test
